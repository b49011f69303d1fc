#pragma once
// The forms layer: a dialog's fields as bindings of a control to a plain field description, so that
// showing a value in the display units, reading it back, the range check with its refusal, the
// focus on a refused field, the help line, "changed" and the units switch come from one place.
//
// A binding keeps the field's value in SI (or its list index, or its stored text) and the text it
// last showed. Reading a field whose text was not edited gives back that value unchanged, bit for
// bit, however often the units were switched; only an edited text is parsed.
//
// A dialog's code is its bindings and one exchange function over its record, used both ways:
//     void Exchange(qtcommon::CExchange& x, CRecord& r) { x.Field(1037, r.length); ... }
//     auto show = form.Showing(); Exchange(show, record);  // record -> widgets
//     auto read = form.Reading(); Exchange(read, record);  // widgets -> record, up to a refusal
//     if (!read.Ok()) return;  // the refusal was shown and the field has the focus

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CMessenger;
class QWidget;

namespace qtcommon {

enum class EFieldType {
    Real,     // a number, shown in the display units
    Integer,  // a whole number, shown as stored (no units)
    Index,    // a list position (combo box)
    Text,     // a stored text (Windows-1252 bytes)
};

enum class EUnitSystem { SI, IP };

// How a value is shown in one unit system: shown = stored [SI] x factor / divisor + offset, with its
// label. The divisor keeps a figure written as a division (/ 248.84 Pa per in-WG) to its last bit.
struct CScale {
    double factor = 1.0;
    double offset = 0.0;
    std::string label;  // "ft", "°F"; for captions beside the field
    double divisor = 1.0;
};

inline constexpr double kNoLimit = std::numeric_limits<double>::infinity();

// What a field is, as plain data: filled from a row of a field table and the display units of the
// place the field is shown in.
struct CFieldSpec {
    EFieldType type = EFieldType::Real;
    // Accepted range, inclusive, in SI (reals, integers). Both bounds or none: a field with an
    // infinite bound only has to hold a finite number.
    double min = -kNoLimit;
    double max = kNoLimit;
    // The range applies to the number as shown, in either unit system ("0 to 9999 in the unit
    // shown"), instead of to the SI value.
    bool rangeAsShown = false;
    CScale si;
    CScale ip;
    int decimals = -1;          // fixed decimals of a shown real; -1: `format`
    std::string format = "%g";  // printf conversion of a shown real (one double)
    bool padded = false;        // the conversion's padding is kept ("%8.2f" shows "    0.85")
    int maxBytes = 0;           // text: limit in stored bytes; 0 none
    std::string name;           // the field as its refusals name it ("City"); empty: unnamed
    std::string help;           // help line while the field has the focus; empty: the line stays
    std::string helpIp;         // the same in IP units; empty: `help`
};

class CForm;

// One pass of a dialog's exchange function: showing (record -> widgets) or reading (widgets ->
// record). Reading stops at the first refusal; the fields after it are left as they were.
class CExchange {
public:
    void Field(int control, double& value);
    void Field(int control, float& value);  // a 32-bit record field
    void Field(int control, int& value);    // an integer, or a list index
    void Field(int control, std::string& stored);
    bool Reading() const { return m_reading; }
    // False once a field was refused.
    bool Ok() const { return m_ok; }

private:
    friend class CForm;
    CExchange(CForm& form, bool reading) : m_form(form), m_reading(reading) {}
    CForm& m_form;
    bool m_reading;
    bool m_ok = true;
};

class CForm final : public QObject {
public:
    // Widgets are found below (or created as children of) `dialog`; refusals are shown through
    // `messenger` with the warning icon under `caption`.
    CForm(QWidget* dialog, CMessenger& messenger, std::string caption);
    ~CForm() override;

    // Binds control `control` to `desc` and returns its widget: the one named "id<control>" below
    // the dialog (a line edit, or an editable combo box, for numbers and texts; a combo box for an
    // index), else a new one, a child of the dialog, for the dialog to place. A text's edit takes
    // no more characters than the field stores.
    QWidget* Bind(int control, const CFieldSpec& desc);
    QWidget* Widget(int control) const;  // nullptr when not bound
    const CFieldSpec* Spec(int control) const;

    // The label whose text is the help line of the field that has the focus; `onFocus` is called
    // with the control whenever a bound field gets the focus.
    void SetHelpLine(QLabel* line) { m_helpLine = line; }
    void SetFocusHook(std::function<void(int control)> onFocus) { m_onFocus = std::move(onFocus); }

    EUnitSystem Units() const { return m_units; }
    // Reads every edited real that reads (a refusal is not shown, and the field keeps its value),
    // then shows the reals in `units`. A value not edited keeps its bits.
    void SetUnits(EUnitSystem units);
    // The label of the field's unit in the current unit system.
    QString UnitLabel(int control) const;

    // Shows `value` (SI for a real; the number of an integer; the position of an index) or a stored
    // text; the field then counts as not edited.
    void SetValue(int control, double value);
    void SetText(int control, std::string_view stored);
    // Reads the field: the value set when its text was not edited, else the text parsed in the C
    // locale, converted to SI and checked against the range. A refusal is shown and the field gets
    // the focus with its text selected; false then, and `value` is unchanged.
    bool Read(int control, double& value);
    bool ReadText(int control, std::string& stored);

    CExchange Showing() { return CExchange(*this, false); }
    CExchange Reading() { return CExchange(*this, true); }

    // A field's text or choice was edited since its value was last set.
    bool Edited(int control) const;
    // Any field was edited since the form was made or ClearChanged.
    bool Changed() const;
    // Takes what the fields hold as their values (a text that does not read stays edited).
    void ClearChanged();
    // The control of the last refusal (0: none yet).
    int RefusedControl() const { return m_refused; }
    // Gives the field the focus with its text selected (a refusal found outside the form).
    void Point(int control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct CBinding;
    CBinding* Find(int control) const;
    const CScale& Scale(const CBinding& b) const;
    void Show(CBinding& b);
    bool ReadBinding(CBinding& b, bool quiet);
    void Refuse(CBinding& b, const std::string& why);
    void ShowHelp(const CBinding& b);

    QWidget* m_dialog;
    CMessenger& m_messenger;
    std::string m_caption;
    std::vector<std::unique_ptr<CBinding>> m_bindings;
    EUnitSystem m_units = EUnitSystem::SI;
    QPointer<QLabel> m_helpLine;
    std::function<void(int)> m_onFocus;
    bool m_changed = false;
    int m_refused = 0;
};

// How a real is shown by `desc` (its decimals or format, no "-0", blanks trimmed unless the
// description keeps the padding), and how a number
// typed by the user is read: the C locale, no group separators, finite values only.
QString FormatReal(const CFieldSpec& desc, double shown);
bool ParseReal(const QString& text, double& value);

}  // namespace qtcommon
