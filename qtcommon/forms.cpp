/*
 * Binds numbered controls of a Qt dialog to field specs and moves values between those controls
 * and the program. Each binding finds the child widget named "id<number>", or creates one, and
 * keeps the value (reals in SI) together with what it last showed. Show formats the value in the
 * current unit system. ReadBinding parses an edited widget, checks its range and refuses through
 * the messenger; a widget that still shows what was set returns the value as set. CExchange runs
 * one pass in one direction and stops at the first refusal. An event filter on each bound widget
 * updates the help line and calls the focus callback.
 */
#include "qtcommon/forms.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>

#include <algorithm>
#include <climits>
#include <cmath>

#include "maker/messages.h"
#include "maker/refusals.h"
#include "qtcommon/stored_text.h"

namespace qtcommon {

// One bound control. shown and shownIndex record what the widget held after the last show or
// successful read, and Edited compares the widget against them.
struct CForm::CBinding {
    int control = 0;
    CFieldSpec desc;
    QPointer<QWidget> widget;  // what the dialog places and what gets the focus
    QPointer<QLineEdit> edit;  // reals, integers, texts
    QPointer<QComboBox> combo;  // indexes
    double value = 0;           // real [SI], integer, index
    std::string stored;         // text
    QString shown;              // the edit's text as last shown or read
    int shownIndex = -1;        // the combo's position as last shown or read
};

namespace {

QString ObjectName(int control) { return QStringLiteral("id%1").arg(control); }

// An infinite min or max means the field has no range at all; both bounds must be finite for any
// bound to count.
bool HasRange(const CFieldSpec& desc) { return std::isfinite(desc.min) && std::isfinite(desc.max); }

// Uses the C locale, so "." is the only decimal sign whatever the user's locale. Group separators
// are refused, and surrounding blanks are trimmed first.
bool ParseInteger(const QString& text, long long& value) {
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    value = c.toLongLong(text.trimmed(), &ok);
    return ok;
}

}  // namespace

// A non-finite value shows as an empty field. A value of -0.004 with 2 decimals formats as "-0.00"
// and ends as "0.00", or as " 0.00" in a padded field, which keeps its width.
QString FormatReal(const CFieldSpec& desc, double shown) {
    if (!std::isfinite(shown)) return {};
    // Qt's own formatting: "." whatever the locale.
    QString text = desc.decimals >= 0 ? QString::number(shown, 'f', desc.decimals)
                                      : QString::asprintf(desc.format.c_str(), shown);
    // For a padded field, keeps the blanks that the format put in front of the number so they
    // survive the trim below.
    const QString padding = desc.padded ? text.left(text.size() - text.trimmed().size()) : QString();
    text = text.trimmed();
    // A value that rounds to zero shows no sign ("0.00", not "-0.00").
    if (text.startsWith('-') && std::none_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() && c != '0'; }))
        text.replace(0, 1, desc.padded ? QStringLiteral(" ") : QString());
    return padding + text;
}

bool ParseReal(const QString& text, double& value) {
    // A group separator is refused rather than skipped: "1,5" typed under a decimal-comma habit
    // must not become 15.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(text.trimmed(), &ok);
    // "inf" and "nan" parse but are refused here, and value is left unchanged on any failure.
    if (!ok || !std::isfinite(v)) return false;
    value = v;
    return true;
}

// --- CExchange -------------------------------------------------------------------------------

void CExchange::Field(int control, double& value) {
    // After one field fails, the rest of the pass neither shows nor reads its fields, so only the
    // first refusal is reported.
    if (!m_ok) return;
    if (!m_reading) {
        m_form.SetValue(control, value);
        return;
    }
    double v = 0;
    if (m_form.Read(control, v)) {
        value = v;
    } else {
        m_ok = false;
    }
}

void CExchange::Field(int control, float& value) {
    double v = value;
    Field(control, v);
    // A value not edited comes back as the float it was.
    if (m_reading && m_ok) value = static_cast<float>(v);
}

void CExchange::Field(int control, int& value) {
    double v = value;
    Field(control, v);
    // Rounds half away from zero; an unedited field returns the value exactly as it was set.
    if (m_reading && m_ok) value = static_cast<int>(std::llround(v));
}

void CExchange::Field(int control, std::string& stored) {
    if (!m_ok) return;
    if (!m_reading) {
        m_form.SetText(control, stored);
        return;
    }
    if (!m_form.ReadText(control, stored)) m_ok = false;
}

// --- CForm -----------------------------------------------------------------------------------

CForm::CForm(QWidget* dialog, CMessenger& messenger, std::string caption)
    : m_dialog(dialog), m_messenger(messenger), m_caption(std::move(caption)) {}

CForm::~CForm() = default;

CForm::CBinding* CForm::Find(int control) const {
    for (const auto& b : m_bindings)
        if (b->control == control) return b.get();
    return nullptr;
}

// Binding the same control again reuses its binding. An Index field needs a QComboBox. Any other
// field uses a QLineEdit or the line edit of an editable combo, and the combo is then the widget
// that takes focus. A control with no matching widget gets a new one named after it, for the
// dialog to place.
QWidget* CForm::Bind(int control, const CFieldSpec& desc) {
    CBinding* b = Find(control);
    if (!b) {
        m_bindings.push_back(std::make_unique<CBinding>());
        b = m_bindings.back().get();
    }
    b->control = control;
    b->desc = desc;
    const QString name = ObjectName(control);
    QWidget* found = m_dialog->findChild<QWidget*>(name);
    if (desc.type == EFieldType::Index) {
        b->combo = qobject_cast<QComboBox*>(found);
        if (!b->combo) {
            b->combo = new QComboBox(m_dialog);
            b->combo->setObjectName(name);
        }
        b->widget = b->combo;
        // The starting value and the shown state are taken from the widget, so Edited stays false
        // until the user changes it.
        b->value = b->shownIndex = b->combo->currentIndex();
    } else {
        b->edit = qobject_cast<QLineEdit*>(found);
        b->widget = b->edit;
        if (auto* combo = qobject_cast<QComboBox*>(found); combo && combo->isEditable()) {
            b->edit = combo->lineEdit();
            b->widget = combo;
        }
        if (!b->edit) {
            b->edit = new QLineEdit(m_dialog);
            b->edit->setObjectName(name);
            b->widget = b->edit;
        }
        if (desc.type == EFieldType::Text && desc.maxBytes > 0) b->edit->setMaxLength(desc.maxBytes);
        b->shown = b->edit->text();
    }
    // Both the widget and the inner line edit are watched, so focus on either one updates the help
    // line.
    b->widget->installEventFilter(this);
    if (b->edit && b->edit != b->widget) b->edit->installEventFilter(this);
    return b->widget;
}

QWidget* CForm::Widget(int control) const {
    const CBinding* b = Find(control);
    return b ? b->widget.data() : nullptr;
}

const CFieldSpec* CForm::Spec(int control) const {
    const CBinding* b = Find(control);
    return b ? &b->desc : nullptr;
}

const CScale& CForm::Scale(const CBinding& b) const { return m_units == EUnitSystem::IP ? b.desc.ip : b.desc.si; }

void CForm::Show(CBinding& b) {
    switch (b.desc.type) {
    case EFieldType::Index:
        if (!b.combo) return;
        // Reads the index back after setting it, so Edited compares against whatever index the
        // combo actually took.
        b.combo->setCurrentIndex(static_cast<int>(b.value));
        b.shownIndex = b.combo->currentIndex();
        return;
    case EFieldType::Text:
        if (!b.edit) return;
        b.edit->setText(FromStored(b.stored));
        break;
    case EFieldType::Integer:
        if (!b.edit) return;
        b.edit->setText(std::isfinite(b.value) ? QString::number(std::llround(b.value)) : QString());
        break;
    case EFieldType::Real: {
        if (!b.edit) return;
        const CScale& s = Scale(b);
        // Real values are stored in SI and converted here, for example a stored 100 with factor 9,
        // divisor 5 and offset 32 shows as 212.
        b.edit->setText(FormatReal(b.desc, b.value * s.factor / s.divisor + s.offset));
        break;
    }
    }
    // Cursor at the start, so a long value shows its first characters. Recording the text makes
    // the field unedited again.
    b.edit->setCursorPosition(0);
    b.shown = b.edit->text();
}

void CForm::SetValue(int control, double value) {
    CBinding* b = Find(control);
    Q_ASSERT(b && b->desc.type != EFieldType::Text);
    // Misuse stops debug builds at the assertion; release builds ignore the call.
    if (!b || b->desc.type == EFieldType::Text) return;
    b->value = value;
    Show(*b);
}

void CForm::SetText(int control, std::string_view stored) {
    CBinding* b = Find(control);
    Q_ASSERT(b && b->desc.type == EFieldType::Text);
    if (!b || b->desc.type != EFieldType::Text) return;
    b->stored = std::string(stored);
    Show(*b);
}

bool CForm::Edited(int control) const {
    const CBinding* b = Find(control);
    if (!b) return false;
    if (b->combo) return b->combo->currentIndex() != b->shownIndex;
    return b->edit && b->edit->text() != b->shown;
}

bool CForm::ReadBinding(CBinding& b, bool quiet) {
    // An untouched field keeps its value even when the shown text was rounded, so opening and
    // confirming a dialog loses no precision.
    if (!Edited(b.control)) return true;  // the value as set, bit for bit
    const CFieldSpec& desc = b.desc;
    std::string why;
    if (desc.type == EFieldType::Index) {
        b.value = b.shownIndex = b.combo->currentIndex();
        m_changed = true;
        return true;
    }
    const QString text = b.edit->text();
    if (desc.type == EFieldType::Text) {
        QString refusal;
        std::string stored;
        if (ToStored(text, stored, desc.maxBytes, &refusal, desc.name)) {
            b.stored = std::move(stored);
        } else {
            why = refusal.toStdString();
        }
    } else if (desc.type == EFieldType::Integer) {
        long long v = 0;
        const bool ranged = HasRange(desc);
        // Bounds are narrowed to whole numbers: min 0.5 and max 10.7 allow 1 to 10. Without a
        // range, anything outside int is refused by the plain integer message.
        const long long lo = ranged ? static_cast<long long>(std::ceil(desc.min)) : INT_MIN;
        const long long hi = ranged ? static_cast<long long>(std::floor(desc.max)) : INT_MAX;
        if (!ParseInteger(text, v) || (!ranged && (v < lo || v > hi))) {
            why = MSG_NumberRefusal(ENumberKind::Integer);
        } else if (v < lo || v > hi) {
            why = MSG_NumberRefusal(ENumberKind::Integer, std::to_string(lo), std::to_string(hi));
        } else {
            b.value = static_cast<double>(v);
        }
    } else {
        const CScale& s = Scale(b);
        double shown = 0;
        if (!ParseReal(text, shown)) {
            why = MSG_NumberRefusal(ENumberKind::Real);
        } else {
            bool inRange = true;
            if (HasRange(desc)) {
                // The bounds as the field shows them; what shows as a bound is accepted as one.
                double lo = desc.rangeAsShown ? desc.min : desc.min * s.factor / s.divisor + s.offset;
                double hi = desc.rangeAsShown ? desc.max : desc.max * s.factor / s.divisor + s.offset;
                // Keeps lo as the smaller bound after conversion, whatever order the converted
                // values come in.
                if (lo > hi) std::swap(lo, hi);
                const QString loText = FormatReal(desc, lo), hiText = FormatReal(desc, hi);
                double loShown = lo, hiShown = hi;
                ParseReal(loText, loShown);
                ParseReal(hiText, hiShown);
                if (shown < loShown || shown > hiShown) {
                    inRange = false;
                    why = MSG_NumberRefusal(ENumberKind::Real, loText.toStdString(), hiText.toStdString());
                }
            }
            if (inRange) {
                double si = (shown - s.offset) * s.divisor / s.factor;
                // A bound typed as shown may come back a rounding off the SI bound.
                if (HasRange(desc) && !desc.rangeAsShown) si = std::clamp(si, desc.min, desc.max);
                b.value = si;
            }
        }
    }
    // On a refusal, b.shown is left alone, so the field stays edited and the value it had before
    // is kept.
    if (!why.empty()) {
        // A number's refusal names its field when the field has a name (a text's names it already).
        if (desc.type != EFieldType::Text) why = MSG_FieldRefusal(desc.name, why);
        if (!quiet) Refuse(b, why);
        return false;
    }
    // The accepted text becomes the shown state, so a second read of the same text returns the
    // stored value untouched.
    b.shown = text;
    m_changed = true;
    return true;
}

bool CForm::Read(int control, double& value) {
    CBinding* b = Find(control);
    Q_ASSERT(b && b->desc.type != EFieldType::Text);
    if (!b || b->desc.type == EFieldType::Text) return false;
    if (!ReadBinding(*b, false)) return false;
    value = b->value;
    return true;
}

bool CForm::ReadText(int control, std::string& stored) {
    CBinding* b = Find(control);
    Q_ASSERT(b && b->desc.type == EFieldType::Text);
    if (!b || b->desc.type != EFieldType::Text) return false;
    if (!ReadBinding(*b, false)) return false;
    stored = b->stored;
    return true;
}

// Records which control was refused, shows the message, then moves the focus there and selects its
// text for retyping.
void CForm::Refuse(CBinding& b, const std::string& why) {
    m_refused = b.control;
    m_messenger.Show(why, m_caption, MsgIcon::Warning, MsgButtons::Ok);
    Point(b.control);
}

void CForm::Point(int control) {
    const CBinding* b = Find(control);
    if (!b || !b->widget) return;
    b->widget->setFocus(Qt::OtherFocusReason);
    if (b->edit) b->edit->selectAll();
}

// Edited reals are read quietly in the old units first, so typed values convert correctly. A real
// that fails to read keeps its old value, and the re-show replaces the typed text.
void CForm::SetUnits(EUnitSystem units) {
    for (const auto& b : m_bindings)
        if (b->desc.type == EFieldType::Real) ReadBinding(*b, true);
    m_units = units;
    for (const auto& b : m_bindings)
        if (b->desc.type == EFieldType::Real) Show(*b);
    // The help line speaks of the units shown.
    if (QWidget* focus = QApplication::focusWidget())
        for (const auto& b : m_bindings)
            if (b->widget == focus || b->edit == focus) ShowHelp(*b);
}

QString CForm::UnitLabel(int control) const {
    const CBinding* b = Find(control);
    return b ? QString::fromStdString(Scale(*b).label) : QString();
}

bool CForm::Changed() const {
    if (m_changed) return true;
    // True when a read has stored a value since the last ClearChanged, or when any widget differs
    // from what it last showed.
    return std::any_of(m_bindings.begin(), m_bindings.end(), [this](const auto& b) { return Edited(b->control); });
}

void CForm::ClearChanged() {
    // What reads becomes the fields' values; a text that does not read stays edited.
    for (const auto& b : m_bindings) ReadBinding(*b, true);
    m_changed = false;
}

void CForm::ShowHelp(const CBinding& b) {
    if (!m_helpLine) return;
    const std::string& help = m_units == EUnitSystem::IP && !b.desc.helpIp.empty() ? b.desc.helpIp : b.desc.help;
    // The IP hint is used only when the form shows IP and the field has one; otherwise the general
    // hint is used.
    if (help.empty()) return;  // a field without a hint leaves the line as it is
    m_helpLine->setText(QString::fromStdString(help));
}

bool CForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Only the first binding that owns the watched widget is served. The base class's result
        // is returned, so the event still reaches the widget.
        for (const auto& b : m_bindings) {
            if (watched != b->widget && watched != b->edit) continue;
            ShowHelp(*b);
            if (m_onFocus) m_onFocus(b->control);
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace qtcommon
