#pragma once
// aoPayCheck: one pay check stub on screen. The employer and employee blocks,
// the check number, date and period, the Earnings and Deductions lists, the
// gross and net pay of the check and of the year, and the PAID and VOID
// stamps. It computes nothing and keeps no figure apart from what it shows:
// every value read back is parsed from its caption, as displayed.
#include "controls/qvcontrol.h"
#include "model/payroll/paycheckview.h"
#include "platform/currency.h"

#include <array>

class QLabel;
class QTreeWidget;
class QFrame;

class aoPayCheck : public QvControl, public PayCheckView {
    Q_OBJECT
public:
    explicit aoPayCheck(QWidget* parent = nullptr);

    // ---- The view the transaction fills ----
    void Clear() override;
    void setEmployeeInfo(const QString& text) override;
    void setEmployerInfo(const QString& text) override;
    void setCheckNumber(const QString& text) override;
    void setCheckDate(const QString& text) override;
    void setPeriodStartDate(const QString& text) override;
    void setPeriodEndDate(const QString& text) override;
    void setPayee(const QString& text) override { m_payee = text; }
    void setRegHours(float hours) override { m_regHours = hours; }
    void setOTHours(float hours) override { m_otHours = hours; }
    void setGrossPay(vb::Currency amount) override;
    void setGrossYTD(vb::Currency amount) override;
    void setNetPay(vb::Currency amount) override;
    void setNetYTD(vb::Currency amount) override;
    void setEarnings(const QString& list) override;
    void setDeductions(const QString& list) override;
    void setPaid(bool on) override;
    void setVoid(bool on) override;
    void setHasSuppPay(bool on) override { m_hasSuppPay = on; }

    bool Paid() const override;
    bool Void() const override;
    QString Payee() const override { return m_payee; }
    QString CheckNumber() const override;
    QString CheckDate() const override;
    QString PeriodStartDate() const override;
    QString PeriodEndDate() const override;
    vb::Currency GrossPay() const override;
    vb::Currency NetPay() const override;
    float RegHours() const override { return m_regHours; }
    float OTHours() const override { return m_otHours; }
    bool HasSuppPay() const override { return m_hasSuppPay; }
    QString OutputHTMLTable() const override;

    // ---- The rest of the control's members ----
    QString EmployerInfo() const;
    QString EmployeeInfo() const;
    vb::Currency GrossYTD() const;
    QString Earnings() const;
    QString Deductions() const;
    vb::Currency GrossOvertime() const;
    void AddEarning(const QString& strType, float strHours, vb::Currency strRate, vb::Currency strCurrent,
                    vb::Currency strYTD);
    void AddDeduction(const QString& strName, vb::Currency strCurrent, vb::Currency strYTD);
    void setFontName(const QString& name);
    void setFontBold(bool bold);
    void setFontSize(float size);
    bool Enabled() const { return m_enabled; }
    void setEnabledFlag(bool on) {
        m_enabled = on;
        ReportChange(QStringLiteral("Enabled"));
    }

    // ---- Stored properties ----
    // The border look, 0 flat or 1 three-dimensional. The stub is drawn without a
    // border of its own, so the value is kept and persisted for the hosting window.
    int16_t Appearance() const { return m_appearance; }
    void setAppearance(int16_t appearance);
    // Kept as set, so a system colour is written back as the system colour.
    long BackColor() const override { return m_backColor; }
    void setBackColor(long color) override;
    // The fore colour is the colour of the two rules; the captions keep their own.
    void setForeColor(long color) override;
    // Read: the tool tip the hosting window gives the control. Set: every label,
    // list and stamp shows it.
    QString ToolTipText() const { return ContainerToolTipText(); }
    void setToolTipText(const QString& text);
    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) const override;
    QFrame* hline(int index) const { return m_hline.at(size_t(index)); }

    // The elements, for the windows' tests and the HTML table.
    QLabel* lbl(int index) const { return m_lbl.at(size_t(index)); }
    QTreeWidget* lv(int index) const { return m_lv.at(size_t(index)); }
    QLabel* img(int index) const { return m_img.at(size_t(index)); }
    // Twips places of the stamps, as the stamp setters put them.
    QPoint StampPlace(int index) const;

    // The string table entries 100 to 117 the control shows.
    static QString Text(int id);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The styler's font changes reach the labels and lists.
    void ApplyFont(const QFont& f, const QString& reportName) override;

private:
    void Layout();
    void FitColumns(int list);
    void PlaceAmount(int label);
    // The totals need two lines: the gross pair would meet the net pair on one.
    bool TotalsCrowded() const;
    int ListLeastHeight() const;
    void FitBlockBesideDates();
    void SetStamp(int index, bool on);
    void PlaceStamps();
    // What a stamp must leave readable, in pixels: the employer's and employee's
    // blocks, and the text of every caption and every cell of the two lists.
    QList<QRect> ReadableRects() const;
    // The place of the given size nearest the preferred point that covers none
    // of them; empty when there is none.
    QRect ClearPlace(QSize size, QPoint preferred, const QList<QRect>& keep) const;
    static constexpr int kStampHeight = 555; // twips
    static constexpr int kDatesWidth = 1995; // twips, the check number's and dates' lines as designed
    // The smallest a stamp is drawn, in percent of its size: its word still reads.
    static constexpr int kLeastStampPercent = 30;
    static constexpr int kHeadingHeight = 252; // twips, the Earnings and Deductions headings as designed
    // The text after a caption's prefix and its blank; "" when nothing follows.
    QString After(int label, const QString& prefix) const;
    vb::Currency AmountOf(int label, const QString& prefix, int minimumLength) const;
    void PutRow(int list, int at, const QStringList& cells);

    std::array<QLabel*, 12> m_lbl{};
    std::array<QTreeWidget*, 2> m_lv{};
    std::array<QFrame*, 2> m_hline{};
    std::array<QLabel*, 2> m_img{};
    std::array<QPixmap, 2> m_stampPicture{};
    std::array<QPoint, 2> m_stampPlace{};
    std::array<int, 2> m_stampOffset{};
    bool m_paid = false, m_void = false;
    QString m_payee;
    float m_regHours = 0, m_otHours = 0;
    bool m_hasSuppPay = false;
    bool m_enabled = false;
    int16_t m_appearance = 1;
    long m_backColor = 0xFFFFFF;
    // One of the lists has the keyboard focus.
    bool m_focus = false;
    int m_upperRuleY = 960, m_lowerRuleY = 2532;
    bool m_totalsOnTwoLines = false;
    // Pixels the layout gives the employee's block before the dates beside it take their room.
    int m_blockWidth = 0;
};
