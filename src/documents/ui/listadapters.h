#pragma once
// The program's list controls seen through the window-free list interfaces:
// a report list view as a window's document list or as the rows of a day
// schedule, a list box as a window's folder list. Each adapter holds a
// reference to its control and lives no longer than it.
#include "documents/doccommands.h"
#include "model/schedule/dayviews.h"

class QvLV3;
class QvListBase;

// A qvLV3 document list: rows from 1, the row key the file name.
class QvLV3DocumentList : public modFileIO::DocumentListRef {
public:
    explicit QvLV3DocumentList(QvLV3& lv) : m_lv(lv) {}
    int Count() const override;
    int SelectedIndex() const override;
    QString Key(int index) const override;
    void Select(int index) override;
    void Remove(int index) override;
    void AddEntry(const QString& key, const QString& text, const QStringList& columns) override;
    bool IsVisible() const override;
    void SetFocus() override;

private:
    QvLV3& m_lv;
};

// A qvList3 (or qvListCheck3) folder list.
class QvListFolderList : public modFileIO::FolderListRef {
public:
    explicit QvListFolderList(QvListBase& list) : m_list(list) {}
    int ListIndex() const override;
    QString List(int index) const override;
    bool IsVisible() const override;
    void SetFocus() override;

private:
    QvListBase& m_list;
};

// A qvLV3 filled by the day views (Time, Routine, Assistant, status).
class QvLV3ScheduleRows : public modProbDomainScheduleRoutines::ScheduleRowSink {
public:
    explicit QvLV3ScheduleRows(QvLV3& lv) : m_lv(lv) {}
    void Reset() override;
    void AddRow(const QStringList& columns) override;
    int RowCount() const override;
    void SelectRow(int index) override;

private:
    QvLV3& m_lv;
};
