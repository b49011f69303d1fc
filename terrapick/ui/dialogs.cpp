/*
 * Builds the modal dialogs of a location picker, one per navigation state, each showing a map
 * picture with clickable areas loaded from the program folder. A dialog ends either by accepting,
 * with the number of the state to go to next stored by Finish, or by rejecting. MakePickerDialog
 * picks the dialog class from the state's dialog kind. RunPicker gives RunNavigation a callback
 * that builds and runs the dialog for each state and reports a cancel, the next state, or a chosen
 * path. The city dialog keeps its map markers in step with its file list and reloads that list
 * whenever the weather generator process ends.
 */
#include "terrapick/ui/dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "maker/file.h"
#include "pictures/bmp_reader.h"
#include "terrapick/core/city_tables.h"
#include "terrapick/core/folder_list.h"
#include "terrapick/core/map_layout.h"
#include "terrapick/ui/map_view.h"

namespace terrapick {

namespace {

// The explicit length means the view needs no terminator and may hold embedded bytes.
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

constexpr const char* kCaption = "Halvo";

}  // namespace

CGeneratorProcess::CGeneratorProcess(QObject* parent)
    : CGeneratorRunner(parent), m_process(new QProcess(this)) {
    // The generator's output goes straight to this process's own standard output and error; its
    // finished signal is passed on as Finished.
    m_process->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(m_process, &QProcess::finished, this, &CGeneratorRunner::Finished);
}

bool CGeneratorProcess::Start(const QString& program, const QStringList& arguments, const QString& folder) {
    // Only one run at a time: a second Start while the process runs fails without touching it.
    // Otherwise the result is whether the process started within Qt's default wait.
    if (Running()) return false;
    m_process->setProgram(program);
    m_process->setArguments(arguments);
    m_process->setWorkingDirectory(folder);
    m_process->start();
    return m_process->waitForStarted();
}

bool CGeneratorProcess::Running() const { return m_process->state() != QProcess::NotRunning; }

void CGeneratorProcess::Raise() {
    // Asks a running generator to come to the front by writing a "raise" line to its standard
    // input; nothing happens when it is not running.
    if (Running()) m_process->write("raise\n");
}

CGeneratorRunner& PickerGenerator() {
    // Created on first use, with no parent, and never deleted, so every dialog made later connects
    // to this same object.
    static CGeneratorProcess* const generator = new CGeneratorProcess;
    return *generator;
}

CPickerDialog::CPickerDialog(const CNavState& state, const CPickerContext& context, QWidget* parent)
    : QDialog(parent), m_state(state), m_context(context) {
    setWindowTitle(Q(state.title));
    // Application modality blocks the other windows while exec runs; the tests find the open
    // dialog through activeModalWidget.
    setWindowModality(Qt::ApplicationModal);
    // The object name carries the state number, e.g. state 3000 gives "state3000".
    setObjectName(QStringLiteral("state%1").arg(state.state));
    m_layout = FindMapLayout(state.image);
    // Without a layout the map is 600 by 480 and has no areas, and each click handler returns at
    // once on a null m_layout.
    const int w = m_layout ? m_layout->width : 600;
    const int h = m_layout ? m_layout->height : 480;
    m_map = new CMapView(w, h, this);
    std::string maps, image;
    // The picture is read from <program folder>/Maps/<state image>.
    FILE_PathFile(maps, context.programFolder, "Maps");
    FILE_PathFile(image, maps, state.image);
    CBmpImage picture;
    BMP_LoadFile(image, picture);
    m_map->SetPicture(picture);
    if (m_layout) m_map->SetAreas(m_layout->areas);
}

void CPickerDialog::Finish(int next) {
    // The next state is stored before accept so that NextState, read after exec returns, already
    // holds it.
    m_next = next;
    accept();
}

CGeneratorRunner& CPickerDialog::Generator() const {
    // A generator supplied in the context takes precedence over the shared process.
    return m_context.generator ? *m_context.generator : PickerGenerator();
}

void CPickerDialog::StartGenerator() {
    CGeneratorRunner& generator = Generator();
    // A second generator would let the user type the same months twice and lose one set.
    if (generator.Running()) {
        generator.Raise();
        return;
    }
    QStringList arguments;
    // The region argument is passed only for states whose GeneratorRegion is positive.
    if (const int region = GeneratorRegion(m_state.state); region > 0)
        arguments << QStringLiteral("--region") << QString::number(region);
    const QString folder = Q(m_context.programFolder);
    // The generator runs from the program folder with that folder as its working directory;
    // without a messenger a failed start shows nothing.
    if (!generator.Start(folder + "/nimbra", arguments, folder) && m_context.messenger)
        m_context.messenger->Show("The weather generator could not be started.",
                                  kCaption, MsgIcon::Warning, MsgButtons::Ok);
}

QPushButton* CPickerDialog::Button(const QString& text, const char* name) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    // Without auto-default only the button marked default answers Enter.
    b->setAutoDefault(false);
    return b;
}

// ---- world and North America

CRegionComboDialog::CRegionComboDialog(const CNavState& state, const CPickerContext& context,
                                       QWidget* parent)
    : CPickerDialog(state, context, parent) {
    const bool world = state.state == kStateWorld;
    m_combo = new QComboBox(this);
    // The object name tells the world dialog from the North America one; the tests look the combo
    // up by it.
    m_combo->setObjectName(world ? "id1047" : "id1044");
    // The world combo opens on this prompt; Next on it finishes only if WorldNextState gives a
    // state for its text.
    if (world) m_combo->addItem("Please Select a Region");
    for (const std::string& name : ReadFolderList(context.programFolder, state.folder))
        m_combo->addItem(Q(name));
    // Index 0 when there are entries, -1 (no current item) when the folder list is empty.
    m_combo->setCurrentIndex(m_combo->count() > 0 ? 0 : -1);

    QPushButton* next = Button("Next->", "next");
    next->setDefault(true);
    // The world dialog's back button is named "id1098"; its label follows topIsBack, but Back
    // decides what it does.
    QPushButton* back = Button(context.topIsBack ? "<- BACK" : "Cancel", world ? "id1098" : "back");
    connect(next, &QPushButton::clicked, this, &CRegionComboDialog::Next);
    connect(back, &QPushButton::clicked, this, &CRegionComboDialog::Back);

    auto* side = new QVBoxLayout;
    side->addWidget(new QLabel(world ? "Region:" : "Country:", this));
    side->addWidget(m_combo);
    side->addSpacing(12);
    side->addWidget(next);
    side->addWidget(back);
    side->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(m_map);
    row->addLayout(side);
    auto* column = new QVBoxLayout(this);
    column->addLayout(row);
    if (world) {
        QPushButton* create =
            Button("Click here to create a new weather file from monthly data", "id1033");
        connect(create, &QPushButton::clicked, this, &CRegionComboDialog::StartGenerator);
        column->addWidget(create);
        // On the world map a single click already finishes, whereas on the North America map a
        // click only picks the country and a double click finishes.
        connect(m_map, &CMapView::Clicked, this, &CRegionComboDialog::WorldClick);
        connect(m_map, &CMapView::DoubleClicked, this, &CRegionComboDialog::WorldClick);
    } else {
        connect(m_map, &CMapView::Clicked, this, &CRegionComboDialog::Click);
        connect(m_map, &CMapView::DoubleClicked, this, &CRegionComboDialog::DoubleClick);
    }
    column->setSizeConstraint(QLayout::SetFixedSize);
}

void CRegionComboDialog::WorldClick(QPoint p) {
    if (!m_layout) return;
    // HitState returns the given kStateNone when the point lies in no area, and the click is then
    // ignored.
    const int state = HitState(m_layout->areas, {p.x(), p.y()}, kStateNone);
    if (state == kStateNone) return;
    // The combo shows the choice the click made; a region the folder list leaves out still leads,
    // as the other maps' areas do.
    for (int i = 0; i < m_combo->count(); ++i)
        if (WorldNextState(m_combo->itemText(i).toStdString()) == state) {
            m_combo->setCurrentIndex(i);
            break;
        }
    // Finishes with the hit state even when no combo entry matched.
    Finish(state);
}

void CRegionComboDialog::Next() {
    const std::string text = m_combo->currentText().toStdString();
    const std::optional<int> next =
        m_state.state == kStateWorld ? WorldNextState(text) : NorthAmericaNextState(text);
    if (next) Finish(*next);
}

void CRegionComboDialog::Back() {
    // States with no back state reject, which the caller treats as a cancel.
    if (const std::optional<int> back = MapBackState(m_state.state, m_context.fileKind))
        Finish(*back);
    else
        reject();
}

void CRegionComboDialog::Click(QPoint p) {
    if (!m_layout) return;
    const CPoint at{p.x(), p.y()};
    // A point inside both areas selects USA here, while DoubleClick tests Canada first.
    const char* name = StateContains(m_layout->areas, kStateUsa, at)      ? "USA"
                       : StateContains(m_layout->areas, kStateCanada, at) ? "Canada"
                                                                          : nullptr;
    if (!name) return;
    const int index = m_combo->findText(name, Qt::MatchExactly);
    // A name the folder list left out gives -1, and the combo keeps its choice.
    if (index >= 0) m_combo->setCurrentIndex(index);
}

void CRegionComboDialog::DoubleClick(QPoint p) {
    if (!m_layout) return;
    const CPoint at{p.x(), p.y()};
    if (StateContains(m_layout->areas, kStateCanada, at))
        Finish(kStateCanada);
    else if (StateContains(m_layout->areas, kStateUsa, at))
        Finish(kStateUsa);
}

// ---- Canada and USA

CCountryDialog::CCountryDialog(const CNavState& state, const CPickerContext& context,
                               QWidget* parent)
    : CPickerDialog(state, context, parent) {
    const bool canada = state.state == kStateCanada;
    auto* side = new QVBoxLayout;
    // Each Canadian list row carries its state from CanadaRegionState; each USA combo entry
    // carries UsaDivisionState, and the prompt at index 0 carries kStateNone.
    const std::vector<std::string> names = ReadFolderList(context.programFolder, state.folder);
    if (canada) {
        m_list = new QListWidget(this);
        m_list->setObjectName("id1057");
        for (const std::string& name : names) {
            auto* item = new QListWidgetItem(Q(name), m_list);
            item->setData(Qt::UserRole, CanadaRegionState(name));
        }
        if (m_list->count() > 0) m_list->setCurrentRow(0);
        m_list->setFixedWidth(190);
        connect(m_list, &QListWidget::itemDoubleClicked, this, &CCountryDialog::Next);
        side->addWidget(new QLabel("Region:", this));
        side->addWidget(m_list);
    } else {
        m_combo = new QComboBox(this);
        m_combo->setObjectName("id1047");
        m_combo->addItem("Please Select a Region", kStateNone);
        for (const std::string& name : names) m_combo->addItem(Q(name), UsaDivisionState(name));
        m_combo->setCurrentIndex(0);
        side->addWidget(new QLabel("Region:", this));
        side->addWidget(m_combo);
    }
    QPushButton* next = Button("NEXT->", "next");
    next->setDefault(true);
    QPushButton* back = Button("<- BACK", "back");
    connect(next, &QPushButton::clicked, this, &CCountryDialog::Next);
    connect(back, &QPushButton::clicked, this, [this] {
        // With no back state for this file kind, Back returns to the world dialog.
        Finish(MapBackState(m_state.state, m_context.fileKind).value_or(kStateWorld));
    });
    side->addSpacing(12);
    side->addWidget(next);
    side->addWidget(back);
    if (!canada) side->addStretch();
    connect(m_map, &CMapView::Clicked, this, &CCountryDialog::Click);
    connect(m_map, &CMapView::DoubleClicked, this, &CCountryDialog::DoubleClick);
    auto* row = new QHBoxLayout(this);
    row->addWidget(m_map);
    row->addLayout(side);
    row->setSizeConstraint(QLayout::SetFixedSize);
}

void CCountryDialog::Next() {
    if (m_list) {
        // With no current row Next does nothing; in the USA combo the prompt at index 0 is
        // ignored.
        if (const QListWidgetItem* item = m_list->currentItem())
            Finish(item->data(Qt::UserRole).toInt());
    } else if (m_combo->currentIndex() > 0) {
        Finish(m_combo->currentData().toInt());
    }
}

void CCountryDialog::Click(QPoint p) {
    if (!m_layout) return;
    const CPoint at{p.x(), p.y()};
    if (m_list) {
        // A click selects the row whose state matches the hit area; an area without a row changes
        // nothing.
        const int state = HitState(m_layout->areas, at, kStateNone);
        if (state == kStateNone) return;
        for (int i = 0; i < m_list->count(); ++i)
            if (m_list->item(i)->data(Qt::UserRole).toInt() == state) {
                m_list->setCurrentRow(i);
                return;
            }
        return;
    }
    // Areas are tried in layout order; the first one that both has a combo entry (searched from
    // index 1, past the prompt) and contains the point is chosen.
    for (const CHitArea& area : m_layout->areas) {
        int index = -1;
        for (int i = 1; i < m_combo->count() && index < 0; ++i)
            if (m_combo->itemData(i).toInt() == area.state) index = i;
        if (index > 0 && PolygonContains(area.points, at)) {
            m_combo->setCurrentIndex(index);
            return;
        }
    }
}

void CCountryDialog::DoubleClick(QPoint p) {
    if (!m_layout) return;
    const int state = HitState(m_layout->areas, {p.x(), p.y()}, kStateNone);
    // A double click finishes with the hit area's state even when that area has no list row or
    // combo entry.
    if (state != kStateNone) Finish(state);
}

// ---- cities

CCityDialog::CCityDialog(const CNavState& state, const CPickerContext& context, QWidget* parent)
    : CPickerDialog(state, context, parent), m_folder(state.folder) {
    m_list = new QTreeWidget(this);
    m_list->setObjectName("list");
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({kCityListColumns[0], kCityListColumns[1], kCityListColumns[2]});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->header()->setSectionsMovable(false);
    m_list->header()->setStretchLastSection(true);
    const QFontMetrics metrics = m_list->fontMetrics();
    const int pad = 2 * metrics.horizontalAdvance(QLatin1Char('M'));
    m_list->setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("Monthly")) + pad);
    m_list->setColumnWidth(1, metrics.horizontalAdvance(QStringLiteral("On Map")) + pad);
    // The station names are at most 99 characters; the usual ones fit.
    m_list->setFixedWidth(m_list->columnWidth(0) + m_list->columnWidth(1) +
                          metrics.horizontalAdvance(QStringLiteral("SAULT STE. MARIE (ONT)")) + 2 * pad);
    // Files of the second kind show their station names alone.
    m_list->setColumnHidden(0, context.fileKind != 1);
    // Whether the first two columns show depends only on the file kind.
    m_list->setColumnHidden(1, context.fileKind != 1);

    // A region without files says why its list is empty, and where to go instead.
    m_empty = new QLabel(
        "No weather files for this region are installed. Use New... to make one from monthly means.",
        this);
    m_empty->setObjectName("emptyNote");
    m_empty->setWordWrap(true);
    m_empty->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_empty->setFixedWidth(m_list->width());
    m_empty->setMargin(metrics.height() / 2);
    m_empty->setFrameShape(QFrame::StyledPanel);

    // Markers are made only when both the layout and the city table exist; a marker whose code is
    // in no table entry gets an empty name, and a repeated code takes the last match.
    const auto cities = CityTable(state.state);
    if (m_layout && !cities.empty()) {
        for (const CMarker& m : m_layout->markers) {
            const char* name = "";
            for (const CCity& c : cities)
                if (c.code == m.code) name = c.name;
            auto* marker = new CCityMarker(m.code, Q(name), {m.x, m.y}, m_map);
            connect(marker, &QAbstractButton::clicked, this,
                    [this, code = m.code] { MarkerClicked(code); });
            m_markers.push_back(marker);
        }
    }

    m_select = Button("Select", "select");
    m_select->setDefault(true);
    QPushButton* create = Button("New...", "new");
    create->setVisible(context.fileKind == 1);
    QPushButton* back = Button("<- BACK", "back");
    QPushButton* cancel = Button("Cancel", "cancel");
    connect(m_select, &QPushButton::clicked, this, &CCityDialog::Select);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &CCityDialog::Select);
    connect(create, &QPushButton::clicked, this, &CCityDialog::StartGenerator);
    // Back goes to the state's back state.
    connect(back, &QPushButton::clicked, this, [this] { Finish(m_state.back); });
    connect(cancel, &QPushButton::clicked, this, &CCityDialog::reject);
    connect(m_list, &QTreeWidget::currentItemChanged, this, &CCityDialog::RefreshMarkers);
    // A file the generator wrote is listed as soon as the generator ends.
    connect(&Generator(), &CGeneratorRunner::Finished, this, &CCityDialog::Reload);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_select);
    buttons->addWidget(create);
    buttons->addStretch();
    buttons->addWidget(back);
    buttons->addWidget(cancel);
    auto* side = new QVBoxLayout;
    side->addWidget(m_list, 1);
    side->addWidget(m_empty, 1);
    side->addLayout(buttons);
    auto* row = new QHBoxLayout(this);
    row->addWidget(m_map, 0, Qt::AlignTop);
    row->addLayout(side);
    row->setSizeConstraint(QLayout::SetFixedSize);

    // The starting selection is the file CurrentFile finds for the project's current path, if any.
    m_files = ListCityFiles(state.state, context.programFolder, m_folder, context.fileKind);
    Fill(CurrentFile(m_files, m_folder, context.currentPath), {});
}

void CCityDialog::Reload() {
    const QTreeWidgetItem* current = m_list->currentItem();
    // The current row is remembered by its display name, because re-listing may change the index
    // each row stores.
    const std::string keep = current ? m_files[current->data(0, kFileRole).toUInt()].display : std::string();
    m_files = ListCityFiles(m_state.state, m_context.programFolder, m_folder, m_context.fileKind);
    Fill(std::nullopt, keep);
}

void CCityDialog::Fill(std::optional<std::size_t> select, const std::string& keep) {
    // Signals stay blocked during the rebuild so currentItemChanged does not run RefreshMarkers
    // once per row; it runs once at the end.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    QTreeWidgetItem* chosen = nullptr;
    // ListOrder gives the display order; kFileRole keeps each row's index into m_files, so a row
    // still finds its file after sorting.
    for (std::size_t i : ListOrder(m_files)) {
        const CCityFile& f = m_files[i];
        auto* item = new QTreeWidgetItem(m_list, {Q(f.columns[0]), Q(f.columns[1]), Q(f.columns[2])});
        item->setData(0, kCodeRole, f.code);
        item->setData(0, kFileRole, static_cast<unsigned>(i));
        // An index to select wins over a name to keep; with neither, no row matches here. For
        // example, a Reload keeping "Toronto" picks the first row whose display is "Toronto".
        if (!chosen && (select ? *select == i : !keep.empty() && f.display == keep)) chosen = item;
    }
    // Falls back to the first row; an empty list leaves no current item.
    if (!chosen) chosen = m_list->topLevelItem(0);
    if (chosen) {
        m_list->setCurrentItem(chosen);
        m_list->scrollToItem(chosen, QAbstractItemView::PositionAtCenter);
    }
    const bool empty = m_list->topLevelItemCount() == 0;
    m_select->setEnabled(!empty);
    // The list gives way to the empty note only for file kind 1; other kinds show an empty list.
    m_list->setVisible(!empty || m_context.fileKind != 1);
    m_empty->setVisible(empty && m_context.fileKind == 1);
    RefreshMarkers();
}

int CCityDialog::SelectedCode() const {
    const QTreeWidgetItem* current = m_list->currentItem();
    // 0 when no row is current.
    return current ? current->data(0, kCodeRole).toInt() : 0;
}

void CCityDialog::RefreshMarkers() {
    const bool any = m_list->currentItem() != nullptr;
    const int selected = SelectedCode();
    for (CCityMarker* marker : m_markers) {
        bool listed = false;
        // A marker shows only while some row has its code, and is checked only when it has the
        // current row's code.
        for (int i = 0; i < m_list->topLevelItemCount() && !listed; ++i)
            listed = m_list->topLevelItem(i)->data(0, kCodeRole).toInt() == marker->Code();
        marker->setVisible(listed);
        marker->setChecked(any && marker->Code() == selected);
    }
}

void CCityDialog::MarkerClicked(int code) {
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->data(0, kCodeRole).toInt() == code) {
            m_list->setCurrentItem(m_list->topLevelItem(i));
            break;
        }
    RefreshMarkers();  // a click toggles the marker itself; the list decides
}

void CCityDialog::Select() {
    const QTreeWidgetItem* item = m_list->currentItem();
    // With no current row the dialog still accepts, with next state -1.
    if (!item) {
        Finish(-1);
        return;
    }
    std::string path;
    const std::string& display = m_files[item->data(0, kFileRole).toUInt()].display;
    // TooLong keeps the dialog open after the warning; for a capacity of 256 the message says more
    // than 255 characters.
    switch (SelectedPath(m_files, display, m_folder, m_context.capacity, path)) {
    case ESelect::Chosen:
        m_result = path;
        Finish(kStateChosen);
        return;
    case ESelect::TooLong:
        if (m_context.messenger)
            m_context.messenger->Show("The path of this weather file is too long (more than " +
                                          std::to_string(m_context.capacity - 1) + " characters).",
                                      kCaption, MsgIcon::Warning, MsgButtons::Ok);
        return;
    case ESelect::NoMatch: Finish(-1); return;
    }
}

std::unique_ptr<CPickerDialog> MakePickerDialog(const CNavState& state,
                                                const CPickerContext& context, QWidget* parent) {
    // World and North America share the combo dialog, Canada and USA share the country dialog, and
    // City (or any other kind) gets the city list.
    switch (state.dialog) {
    case EDialog::World:
    case EDialog::NorthAmerica: return std::make_unique<CRegionComboDialog>(state, context, parent);
    case EDialog::Canada:
    case EDialog::Usa: return std::make_unique<CCountryDialog>(state, context, parent);
    case EDialog::City: break;
    }
    return std::make_unique<CCityDialog>(state, context, parent);
}

int RunPicker(int startState, const CPickerContext& context, std::string& result) {
    return RunNavigation(
        startState,
        [&context](const CNavState& state, std::string& chosen) {
            std::unique_ptr<CPickerDialog> dialog =
                MakePickerDialog(state, context, QApplication::activeWindow());
            CDialogEnd end;
            // exec runs a nested event loop; any result but Accepted is reported as a cancel.
            if (dialog->exec() != QDialog::Accepted) {
                end.cancelled = true;
                return end;
            }
            end.next = dialog->NextState();
            // An empty result leaves a path chosen in an earlier dialog unchanged.
            if (!dialog->Result().empty()) chosen = dialog->Result();
            return end;
        },
        result);
}

}  // namespace terrapick
