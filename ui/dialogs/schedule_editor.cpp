/*
 * Edits an occupancy schedule: 24 half-month check boxes, a 24-hour by 7-day grid painted with the
 * mouse, a name, and a chooser over the listed schedules plus the wall's own. Three copies are
 * kept: m_wall as opened, m_shown as edited and m_result as accepted. Each control change goes
 * through Changed, which copies the controls into m_shown and turns an edited built-in into a new
 * schedule with a free id. Rebuild rereads the library and refills the chooser, and Show loads a
 * schedule into the controls; m_filling stops both from reacting to their own changes.
 */
#include "ui/dialogs/schedule_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <string>

#include "maker/messages.h"
#include "project/doc.h"
#include "qtcommon/stored_text.h"

namespace halvo_ui {

namespace {

constexpr const char* kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr const char* kWeekdays[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// The simulation's half-months: days 1 to 15 (February 1 to 14), then the rest of the month.
QString HalfMonthDays(int k) {
    // k runs 0 to 23: month k/2, first half for even k. For example, k = 3 is February's second
    // half, split 14, shown "15–28".
    const int month = k / 2;
    const int split = month == 1 ? 14 : 15;
    return k % 2 == 0 ? QStringLiteral("%1\u2013%2").arg(1).arg(split)
                      : QStringLiteral("%1\u2013%2").arg(split + 1).arg(kMonthDays[month]);
}

// Linear search by id only; names play no part.
bool InLibrary(const std::vector<C_Schedule4Occ>& library, int id) {
    return std::any_of(library.begin(), library.end(), [id](const C_Schedule4Occ& s) { return s.id == id; });
}

}  // namespace

void FillScheduleList(QComboBox* list, const C_Schedule4Occ& selected) {
    list->clear();
    // Each item carries the schedule id as data, and selection is by that id.
    for (const CScheduleListEntry& e : ScheduleChoices(selected)) list->addItem(qtcommon::FromStored(e.name), e.id);
    // An id missing from the choices gives findData -1, which leaves the list with no selection.
    list->setCurrentIndex(list->findData(selected.id));
}

// ---- the hour grid ----

CHourGrid::CHourGrid(QWidget* parent) : QWidget(parent) {
    setObjectName("hourGrid");
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Move events then arrive only while a button is held, which is all the dragging needs.
    setMouseTracking(false);
}

// Layout follows the font: the label column fits "23:00" and each cell the longest weekday name.
int CHourGrid::LabelWidth() const { return fontMetrics().horizontalAdvance("23:00") + 12; }
int CHourGrid::HeaderHeight() const { return fontMetrics().height() + 6; }
int CHourGrid::CellWidth() const { return fontMetrics().horizontalAdvance("Wednesday") + 10; }
int CHourGrid::CellHeight() const { return fontMetrics().height() + 2; }

QSize CHourGrid::sizeHint() const {
    // The extra pixel keeps the last right and bottom grid lines inside the widget.
    return {LabelWidth() + 7 * CellWidth() + 1, HeaderHeight() + 24 * CellHeight() + 1};
}

// Does not call the change callback; only painting with the mouse does, so callers report their
// own changes.
void CHourGrid::SetHours(const std::uint8_t (&hours)[24][7]) {
    std::memcpy(m_hours, hours, sizeof m_hours);
    update();
}

// The inverse of CellAt: the pixel centre of a cell.
QPoint CHourGrid::CellCentre(int hour, int weekday) const {
    return {LabelWidth() + weekday * CellWidth() + CellWidth() / 2, HeaderHeight() + hour * CellHeight() + CellHeight() / 2};
}

bool CHourGrid::CellAt(const QPoint& p, int& hour, int& weekday) const {
    const int x = p.x() - LabelWidth(), y = p.y() - HeaderHeight();
    // Checked before dividing, since integer division rounds toward zero and a point just left of
    // or above the grid would otherwise land in cell 0.
    if (x < 0 || y < 0) return false;
    weekday = x / CellWidth();
    hour = y / CellHeight();
    return weekday < 7 && hour < 24;
}

// Drawn as background, headers, cells, then grid lines over the cells.
void CHourGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int lw = LabelWidth(), hh = HeaderHeight(), cw = CellWidth(), ch = CellHeight();
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.window());
    p.setPen(pal.color(QPalette::WindowText));
    for (int d = 0; d < 7; ++d) p.drawText(QRect(lw + d * cw, 0, cw, hh), Qt::AlignCenter, kWeekdays[d]);
    for (int h = 0; h < 24; ++h)
        p.drawText(QRect(0, hh + h * ch, lw - 6, ch), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1:00").arg(h));
    const QColor on = pal.color(QPalette::Highlight), off = pal.color(QPalette::Base);
    for (int h = 0; h < 24; ++h)
        for (int d = 0; d < 7; ++d) p.fillRect(QRect(lw + d * cw, hh + h * ch, cw, ch), m_hours[h][d] ? on : off);
    p.setPen(pal.color(QPalette::Mid));
    for (int d = 0; d <= 7; ++d) p.drawLine(lw + d * cw, hh, lw + d * cw, hh + 24 * ch);
    for (int h = 0; h <= 24; ++h) p.drawLine(lw, hh + h * ch, lw + 7 * cw, hh + h * ch);
}

void CHourGrid::Paint(const QPoint& pos) {
    int h = 0, d = 0;
    // A cell already at the paint value is skipped, so dragging over it neither repaints nor
    // reports a change.
    if (!CellAt(pos, h, d) || m_hours[h][d] == m_paint) return;
    m_hours[h][d] = m_paint;
    update();
    if (m_changed) m_changed();
}

void CHourGrid::mousePressEvent(QMouseEvent* e) {
    int h = 0, d = 0;
    if (e->button() != Qt::LeftButton || !CellAt(e->position().toPoint(), h, d)) return;
    // The first cell decides the whole drag: pressing an on cell turns every cell dragged over
    // off, and pressing an off cell turns them on.
    m_paint = m_hours[h][d] ? 0 : 1;
    m_dragging = true;
    Paint(e->position().toPoint());
}

void CHourGrid::mouseMoveEvent(QMouseEvent* e) {
    // Paints only while the left button is still held, even during a drag.
    if (m_dragging && (e->buttons() & Qt::LeftButton)) Paint(e->position().toPoint());
}

void CHourGrid::mouseReleaseEvent(QMouseEvent*) { m_dragging = false; }

// ---- the editor ----

CScheduleEditor::CScheduleEditor(const QString& title, const C_Schedule4Occ& schedule, CMessenger& msg,
                                 QWidget* parent)
    : QDialog(parent), m_msg(msg), m_wall(schedule), m_shown(schedule), m_result(schedule) {
    setObjectName("scheduleEditor");
    setWindowTitle(title);

    m_chooser = new QComboBox(this);
    m_chooser->setObjectName("chooser");
    m_chooser->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_name = new QLineEdit(this);
    m_name->setObjectName("name");
    // Typing is capped here; ReadName still checks the name before it is saved or accepted.
    m_name->setMaxLength(kScheduleNameMaxChars);
    m_name->setMinimumWidth(m_name->fontMetrics().averageCharWidth() * 50);
    m_state = new QLabel(this);
    m_state->setObjectName("state");
    auto* top = new QGridLayout;
    top->addWidget(new QLabel("Schedule:", this), 0, 0);
    top->addWidget(m_chooser, 0, 1);
    top->addWidget(new QLabel("Name:", this), 1, 0);
    top->addWidget(m_name, 1, 1);
    top->addWidget(m_state, 2, 1);
    top->setColumnStretch(1, 1);

    auto* months = new QGroupBox("Operating half-months (days)", this);
    auto* monthGrid = new QGridLayout(months);
    for (int m = 0; m < 12; ++m) {
        monthGrid->addWidget(new QLabel(kMonths[m], months), m, 0);
        for (int half = 0; half < 2; ++half) {
            const int k = 2 * m + half;
            m_halfMonths[k] = new QCheckBox(HalfMonthDays(k), months);
            m_halfMonths[k]->setObjectName(QStringLiteral("halfMonth%1").arg(k));
            // While Show fills the boxes, m_filling turns this into a no-op.
            connect(m_halfMonths[k], &QCheckBox::toggled, this, [this] { Changed(false); });
            monthGrid->addWidget(m_halfMonths[k], m, 1 + half);
        }
    }
    monthGrid->setRowStretch(12, 1);

    auto* hours = new QGroupBox("Operating hours", this);
    auto* hourBox = new QVBoxLayout(hours);
    m_grid = new CHourGrid(hours);
    m_grid->OnChanged([this] { Changed(false); });
    hourBox->addWidget(m_grid);
    auto* allNone = new QHBoxLayout;
    auto* all = new QPushButton("All", hours);
    all->setObjectName("all");
    auto* none = new QPushButton("None", hours);
    none->setObjectName("none");
    for (auto [button, value] : {std::pair{all, 1}, std::pair{none, 0}})
        connect(button, &QPushButton::clicked, this, [this, value] {
            std::uint8_t grid[24][7];
            std::memset(grid, value, sizeof grid);
            // A click that would change nothing does not call Changed, so it cannot turn a
            // built-in into a new schedule.
            if (std::memcmp(grid, m_grid->Hours(), sizeof grid) == 0) return;
            m_grid->SetHours(grid);
            Changed(false);
        });
    allNone->addWidget(all);
    allNone->addWidget(none);
    allNone->addStretch(1);
    hourBox->addLayout(allNone);

    auto* middle = new QHBoxLayout;
    middle->addWidget(months);
    middle->addWidget(hours);

    // The library's buttons apart from those that close the dialog: they act at once, whatever
    // closes it.
    auto* save = new QPushButton("Save to Library", this);
    save->setObjectName("save");
    // Enter goes to OK, the default button, not to the library buttons.
    save->setAutoDefault(false);
    m_delete = new QPushButton("Delete from Library", this);
    m_delete->setObjectName("delete");
    m_delete->setAutoDefault(false);
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName("ok");
    auto* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName("cancel");
    connect(save, &QPushButton::clicked, this, [this] { Save(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { Delete(); });
    // accept checks the name before closing.
    connect(ok, &QPushButton::clicked, this, &CScheduleEditor::accept);
    connect(cancel, &QPushButton::clicked, this, &CScheduleEditor::reject);
    ok->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(save);
    bottom->addWidget(m_delete);
    bottom->addStretch(1);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);

    connect(m_chooser, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Rebuild's clear, addItem and setCurrentIndex all emit this signal; without the guard
        // Choose would run in the middle of a refill.
        if (!m_filling) Choose(index);
    });
    // textEdited fires only on typing, not on setText, so Show never triggers it.
    connect(m_name, &QLineEdit::textEdited, this, [this] { Changed(true); });
    // Rebuild comes first because Show's state text and Delete button depend on the m_library it
    // reads.
    Rebuild();
    Show(m_shown);
}

void CScheduleEditor::Warn(const std::string& text) {
    m_msg.Show(text, kProgramCaption, MsgIcon::Warning, MsgButtons::Ok);
}

void CScheduleEditor::Rebuild() {
    m_library.clear();
    ReadScheduleLibrary(ScheduleLibraryPath(), m_library);  // an unreadable library offers none
    std::vector<CScheduleListEntry> entries = ScheduleChoices(m_wall);
    const bool listed = std::any_of(entries.begin(), entries.end(),
                                    [this](const CScheduleListEntry& e) { return e.id == m_shown.id; });
    if (!listed) entries.push_back({m_shown.id, m_shown.name});  // a new schedule, not saved yet
    m_filling = true;
    m_chooser->clear();
    for (const CScheduleListEntry& e : entries) m_chooser->addItem(qtcommon::FromStored(e.name), e.id);
    // Always finds m_shown, which was added above if ScheduleChoices lacked it.
    m_chooser->setCurrentIndex(m_chooser->findData(m_shown.id));
    m_filling = false;
}

void CScheduleEditor::Choose(int index) {
    if (index < 0) return;
    const int id = m_chooser->itemData(index).toInt();
    // Reselecting the shown schedule keeps its unsaved edits.
    if (id == m_shown.id) return;
    C_Schedule4Occ chosen;
    // A built-in is assigned by id, a library schedule is read from the file, and any other id is
    // the wall's own.
    if (!C_Schedule4Occ::IsChangable(id)) {
        chosen.AssignSchedule(id);
    } else if (InLibrary(m_library, id)) {
        std::string why;
        if (chosen.ReadFromLib(id, ScheduleLibraryPath(), &why) != 0) {
            Warn("The schedule library cannot be read: " + why + ".");
            // The selection goes back to m_shown, which is unchanged.
            Rebuild();
            return;
        }
    } else {
        chosen = m_wall;  // the wall's own, kept by the project only
    }
    m_shown = chosen;
    Rebuild();  // drops a new schedule left unsaved
    Show(m_shown);
}

void CScheduleEditor::Show(const C_Schedule4Occ& s) {
    m_filling = true;
    m_name->setText(qtcommon::FromStored(s.name));
    // Shows the start of a long name.
    m_name->setCursorPosition(0);
    for (int k = 0; k < 24; ++k) m_halfMonths[k]->setChecked(s.halfMonth[k] != 0);
    m_grid->SetHours(s.hours);
    m_filling = false;
    const bool library = InLibrary(m_library, s.id);
    if (!C_Schedule4Occ::IsChangable(s.id))
        m_state->setText(QStringLiteral("Built-in schedule %1: a change makes a new schedule.").arg(s.id));
    else if (library)
        m_state->setText(QStringLiteral("Schedule %1 of the library.").arg(s.id));
    else
        m_state->setText(QStringLiteral("Schedule %1, not in the library.").arg(s.id));
    // Only a library schedule can be deleted.
    m_delete->setEnabled(library);
}

// byName is true only for typing in the name box; the typed name reaches m_shown through ReadName
// on Save or OK.
void CScheduleEditor::Changed(bool byName) {
    if (m_filling) return;
    for (int k = 0; k < 24; ++k) m_shown.halfMonth[k] = m_halfMonths[k]->isChecked() ? 1 : 0;
    std::memcpy(m_shown.hours, m_grid->Hours(), sizeof m_shown.hours);
    // A changeable schedule just keeps the edits; only a built-in goes on to become a new one.
    if (C_Schedule4Occ::IsChangable(m_shown.id)) return;
    // A built-in stays as it is: the change makes a new schedule, under a name of its own unless
    // the user is typing one.
    m_shown.id = NextFreeScheduleId(m_library, m_wall.id);
    // Saved because Show rewrites the box with m_shown.name, which is still the built-in's name
    // while the user types.
    const QString typed = m_name->text();
    const int cursor = m_name->cursorPosition();
    // Editing the hours of a built-in named X gives a new schedule named "X (changed)".
    if (!byName) m_shown.name += " (changed)";
    // The new id is not in the library, so Rebuild lists it as unsaved.
    Rebuild();
    Show(m_shown);
    if (byName) {
        // The user's typing and cursor are restored over what Show wrote.
        m_name->setText(typed);
        m_name->setCursorPosition(cursor);
    }
}

bool CScheduleEditor::ReadName(std::string& stored) {
    std::string error;
    // Zero means a valid name, which CheckScheduleName has put into `stored` in its stored form.
    if (CheckScheduleName(m_name->text().toStdString(), stored, error) == 0) return true;
    Warn(error);
    m_name->setFocus(Qt::OtherFocusReason);
    m_name->selectAll();
    return false;
}

void CScheduleEditor::Save() {
    std::string name;
    if (!ReadName(name)) return;
    // Saving a built-in stores a copy under a new id; the built-in stays as it is.
    if (!C_Schedule4Occ::IsChangable(m_shown.id)) m_shown.id = NextFreeScheduleId(m_library, m_wall.id);
    m_shown.name = name;
    std::string error;
    // The chooser is rebuilt even after an error, so it shows the library as it now reads.
    if (SaveScheduleToLibrary(m_shown, error) != 0) Warn(error);
    Rebuild();
    Show(m_shown);
}

void CScheduleEditor::Delete() {
    if (!InLibrary(m_library, m_shown.id)) return;
    const std::string name = m_shown.name;
    // The wall's own schedule stays in the library.
    if (m_shown.id == m_wall.id) {
        Warn("\"" + name + "\" is the wall's own schedule; it cannot be deleted from the library.");
        return;
    }
    // No is the default answer.
    if (m_msg.Show("Delete the schedule \"" + name + "\" from the library?", kProgramCaption, MsgIcon::Question,
                   MsgButtons::YesNoDefaultNo) != MsgAnswer::Yes)
        return;
    std::string error;
    if (DeleteScheduleFromLibrary(m_shown.id, error) != 0) {
        Warn(error);
        return;
    }
    // After a delete the editor falls back to the wall's schedule.
    m_shown = m_wall;
    Rebuild();
    Show(m_shown);
}

void CScheduleEditor::accept() {
    std::string name;
    if (!ReadName(name)) return;
    // Accepting writes no library file; only Result() gets the schedule.
    m_shown.name = name;
    m_result = m_shown;
    QDialog::accept();
}

int CallDlg4Editor4OccSched(QWidget* parent, const QString& title, int /*flag*/, C_Schedule4Occ& schedule,
                            QComboBox* list, CMessenger& messenger) {
    CScheduleEditor editor(title, schedule, messenger, parent);
    // Returns QDialog codes; `schedule` and `list` change only on OK.
    if (editor.exec() != QDialog::Accepted) return QDialog::Rejected;
    schedule = editor.Result();
    if (list) FillScheduleList(list, schedule);
    return QDialog::Accepted;
}

}  // namespace halvo_ui
