#pragma once
// The job description and job application pages, built from the entries of
// the job-document check list (in list order, with their check marks) and the
// rows of `Job Description` or `Job Application`. No window is read: the
// caller passes the entries, the rows and the employer's texts. Every text
// from the data file or the user is escaped.
#include "documents/html.h"

#include <QList>
#include <QString>
#include <optional>

namespace modJobDocs {

// An entry of the check list.
struct JobItem {
    QString text;
    bool checked = false;
};

// A row of `Job Description` (key = Heading) or `Job Application` (key = Item).
struct JobRow {
    QString key;
    QString text;
    QString type;
};

// The first row whose key equals the text without regard to case; null when none.
const JobRow* FindJobRow(const QList<JobRow>& rows, const QString& key);

// ---- Job description ----

// The page: the checked sections in list order, normal or flyer layout.
QString BuildJobDescriptionHtml(const QString& typeCode, const QString& assistant, const QString& date,
                                const QString& title, bool flyer, const QList<JobItem>& items,
                                const QList<JobRow>& rows);
// The body of one section: bullets when the text holds an empty line, else one paragraph.
QString JobDescriptionSectionBody(const QString& text);
// The employer's contact lines for the "Contact" section: the name line, then
// the day, night and e-mail lines that are known, each ending in CR LF.
QString EmployerContactText(const std::optional<modHTML::MasterContactTexts>& master);

// ---- Job application ----

// The thirteen entries written as fixed sections.
const QStringList& FixedApplicationSections();
// True when a checked "Certification" has a checked entry after it.
bool CertificationOutOfPlace(const QList<JobItem>& items);
// Moves the first "Certification" entry to the end and checks it; false when there is none.
bool MoveCertificationToEnd(QList<JobItem>& items);

// The page: the checked entries in list order (the certification question is
// the caller's, before it builds).
QString BuildJobApplicationHtml(const QString& typeCode, const QString& assistant, const QString& date,
                                const QString& title, const QList<JobItem>& items, const QList<JobRow>& rows,
                                const std::optional<modHTML::MasterContactTexts>& master);

// The fixed sections.
QString GetInstructionsHtml(const std::optional<modHTML::MasterContactTexts>& master);
QString GetPersonalInformationHtml();
QString GetEducationHtml();
QString GetEmploymentEligibilityHtml();
QString GetFelonyConvictionHtml();
QString GetEmploymentExperienceHtml();
QString GetReferencesHtml();
QString GetCertificationHtml();
// A user question: a yes/no or write-in question by the end of its text; "" for neither.
QString UserQuestionHtml(const QString& text);

} // namespace modJobDocs
