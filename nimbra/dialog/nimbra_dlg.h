#pragma once
// The weather generator's window: the site and its twelve monthly means, and Create, which hands
// them to nimbra::CreateWeatherFile. The window keeps no data of its own beyond its fields, which
// the forms layer binds, shows, reads and checks.

#include <QDialog>
#include <QPointer>

#include <string>

#include "nimbra/generator.h"
#include "qtcommon/forms.h"

class CMessenger;
class QComboBox;
class QLabel;
class QLineEdit;
namespace qtcommon {
class CHelpViewer;
}

namespace nimbra {

class CNimbraDlg final : public QDialog {
    Q_OBJECT
public:
    // `programFolder`: where the weather tree is (FILE_GetModulePathName in the program).
    CNimbraDlg(CMessenger& messenger, std::string programFolder, QWidget* parent = nullptr);

    // Chooses entry `region` of the region list, with its second field ("--region N").
    void ChooseRegion(int region);
    // Shows `fields` in the window (the window opens with a default CGeneratorFields).
    void ShowFields(const CGeneratorFields& fields);
    // Reads and checks every field: a number that does not read or is out of its range, or a text
    // a weather file cannot hold, is refused with its message and gets the cursor (false then).
    bool ReadFields(CGeneratorFields& fields);

    // The Create button: checks, synthesis and file; a refused field gets the cursor.
    ECreate Create();
    void ShowAbout();
    void ShowHelp();

    // The widget of a field the generator names, for the cursor after a refusal (nullptr for none).
    QWidget* FieldWidget(const CGeneratorFieldRef& field) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Exchange(qtcommon::CExchange& x, CGeneratorFields& f);
    void OnRegionChanged(int region);

    CMessenger& m_messenger;
    std::string m_programFolder;
    qtcommon::CForm m_form;
    QComboBox* m_region;
    QLabel* m_subLabel;
    QComboBox* m_subRegion;
    QLineEdit* m_abbreviation;
    QPointer<qtcommon::CHelpViewer> m_help;
};

// Control number of the dialog's monthly fields (month 1..12), kept as object names "id<number>".
int NimbraRadiationId(int month);
int NimbraTemperatureId(int month);
int NimbraHumidityId(int month);
int NimbraWindId(int month);

}  // namespace nimbra
