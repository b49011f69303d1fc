#pragma once
// The weather generator's window: the site and its twelve monthly means, and Create, which hands
// them to nimbra::CreateWeatherFile. The window keeps no data of its own beyond its fields.

#include <QDialog>
#include <QPointer>

#include <string>

#include "nimbra/generator.h"

class CMessenger;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace qtcommon {
class CHelpViewer;
}

class CNimbraDlg final : public QDialog {
    Q_OBJECT
public:
    // `programFolder`: where the weather tree is (FILE_GetModulePathName in the program).
    CNimbraDlg(CMessenger& messenger, std::string programFolder, QWidget* parent = nullptr);

    // The fields as typed. A number that does not read (empty, text) is NaN, which Create refuses
    // with "Please enter a number.".
    nimbra::CGeneratorFields Fields() const;

    // The Create button: checks, synthesis and file; a refused field gets the cursor.
    nimbra::ECreate Create();
    void ShowAbout();
    void ShowHelp();

    // The widget of a field, for the cursor after a refusal (nullptr for none).
    QWidget* FieldWidget(const nimbra::CGeneratorFieldRef& field) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnRegionChanged(int region);

    CMessenger& m_messenger;
    std::string m_programFolder;
    QComboBox* m_region;
    QLabel* m_subLabel;
    QComboBox* m_subRegion;
    QLineEdit* m_abbreviation;
    QLineEdit* m_city;
    QLineEdit* m_latitude;
    QComboBox* m_hemisphere;
    QLineEdit* m_longitude;
    QComboBox* m_eastWest;
    QLineEdit* m_elevation;
    QComboBox* m_source;
    QLineEdit* m_radiation[13] = {};
    QLineEdit* m_temperature[13] = {};
    QLineEdit* m_humidity[13] = {};
    QLineEdit* m_wind[13] = {};
    QPointer<qtcommon::CHelpViewer> m_help;
};

// Control number of the dialog's monthly fields (month 1..12), kept as object names "id<number>".
int NimbraRadiationId(int month);
int NimbraTemperatureId(int month);
int NimbraHumidityId(int month);
int NimbraWindId(int month);
