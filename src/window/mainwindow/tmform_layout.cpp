// Building the main window's layout: panels, grids and the control panel.
#include "mainwindow/tmform.h"

#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include "file_commands/source_files.h"
#include "mainwindow/tmform_layout_helpers.h"
#include "platform/string_grid.h"
#include "platform_ui/dock_splitter.h"
#include "platform_ui/editor_tab_stops.h"
#include "platform_ui/panel_status_bar.h"
#include "platform_ui/plain_text_edit.h"
#include "platform_ui/track_bar.h"

using namespace Qt::StringLiterals;
using tmformlayout::designFont;
using tmformlayout::kGothic;

TMForm* MForm = nullptr;

// The pictures are compiled into a static library, whose resource data the linker keeps only
// when something refers to it.
static void initToolBarIcons()
{
    Q_INIT_RESOURCE(toolbar_icons);
}

QIcon tmformlayout::ownToolBarIcon(const QString& name)
{
    static const bool loaded = (initToolBarIcons(), true);
    Q_UNUSED(loaded);
    return QIcon(u":/toolbar/"_s + name + u".svg"_s);
}

QIcon tmformlayout::toolBarIcon(const QString& name)
{
    return QIcon::fromTheme(name, ownToolBarIcon(name));
}

namespace {

const QColor kMoneyGreen(0xC0, 0xDC, 0xC0);
const QColor kAppWorkSpace(0xAB, 0xAB, 0xAB);
const QColor kLayoutMaroon(0x80, 0x00, 0x00);
// The control panel's fixed width and its left and right margins.
constexpr int kCtrlPanelWidth = 260;
constexpr int kCtrlPanelMargin = 10;

// The fixed-pitch Japanese font that settings name ("MS Gothic") is not installed here;
// IPAGothic stands in for it under both its Japanese and its Latin name, so such
// settings keep working.
void installFontSubstitutes()
{
    for (const QString& family : {kGothic, u"MS Gothic"_s}) {
        if (!QFont::substitutes(family).contains(u"IPAGothic"_s))
            QFont::insertSubstitution(family, u"IPAGothic"_s);
    }
}

const QString kMemoFamily = u"Tahoma"_s;

// A TAB in the editor moves to the next multiple of eight characters of its font, as in code
// editors and terminals, so a program typed with TABs lines up like one typed with blanks in a
// fixed-pitch face, and a stop is about eight capitals wide in a proportional one.
constexpr int kMemoTabStopCharacters = 8;

QFrame* makeLayoutPanel(const char* name, QWidget* parent = nullptr)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

// Lays children out filling a panel, one after the other, without margins.
template <class Layout> Layout* bare(QWidget* panel)
{
    auto* layout = new Layout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

void colourPanel(QWidget* panel, const QColor& colour)
{
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, colour);
    panel->setPalette(pal);
    panel->setAutoFillBackground(true);
}

} // namespace

void TMForm::BuildLayout()
{
    installFontSubstitutes();
    setObjectName(u"MForm"_s);
    setWindowTitle(u"MForm"_s);
    setFont(designFont(kGothic, 13));

    buildNonVisual();
    buildActions();
    buildPopupMenus();
    buildMenus();
    buildToolBar();
    buildPanels();
    bindControlEvents();
    bindRunKeys();
}

void TMForm::buildNonVisual()
{
    ApplicationEvents1 = new QObject(this);
    ApplicationEvents1->setObjectName(u"ApplicationEvents1"_s);

    auto timer = [this](const char* name, int interval) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(interval);
        return t;
    };
    uTimer = timer("uTimer", 500);
    uIN_Timer = timer("uIN_Timer", 500);
    StateTimer = timer("StateTimer", 1000);
}

void TMForm::buildPanels()
{
    StatusBar1 = new PanelStatusBar(4, this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    StatusBar1->setFixedHeight(23);
    StatusBar1->setPanelWidth(0, 5);
    StatusBar1->setPanelWidth(1, 170);
    // The path panel is 1000 wide in the design; a fixed 1000 would hold every window at
    // least that wide, so the spare panel after it takes what the window can give.
    StatusBar1->setPanelWidth(2, 480);
    StatusBar1->setPanelWidth(3, 50);
    setStatusBar(StatusBar1);

    StatusBar2 = new PanelStatusBar(1);
    StatusBar2->setObjectName(u"StatusBar2"_s);
    StatusBar2->setFixedHeight(19);
    StatusBar2->setSizeGripEnabled(false);

    buildGrids();

    // Message panel.
    MsgWarnPanel = makeLayoutPanel("MsgWarnPanel");
    bare<QVBoxLayout>(MsgWarnPanel)->addWidget(MsgStrGrid);

    // Editor panel: the alternative editor left of the editor.
    EditPanel = makeLayoutPanel("EditPanel");
    Memo = new PlainTextEdit;
    Memo->setObjectName(u"Memo"_s);
    Memo->setFont(designFont(kMemoFamily, 19));
    keepTabStopsInCharacters(Memo, kMemoTabStopCharacters);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setTabChangesFocus(false);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    {
        // The selection stays visible while another control has the focus.
        QPalette pal = Memo->palette();
        pal.setColor(QPalette::Inactive, QPalette::Highlight,
                     pal.color(QPalette::Active, QPalette::Highlight));
        pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     pal.color(QPalette::Active, QPalette::HighlightedText));
        Memo->setPalette(pal);
    }
    RichEdit = new PlainTextEdit;
    RichEdit->setObjectName(u"RichEdit"_s);
    RichEdit->setPlainText(u"RichEdit \nText Editor"_s);
    RichEdit->setFixedWidth(100);
    {
        QPalette pal = RichEdit->palette();
        pal.setColor(QPalette::Base, kMoneyGreen);
        RichEdit->setPalette(pal);
    }
    auto* editLayout = bare<QHBoxLayout>(EditPanel);
    editLayout->addWidget(RichEdit);
    editLayout->addWidget(Memo, 1);

    // Error panel.
    MsgErrorPanel = makeLayoutPanel("MsgErrorPanel");
    colourPanel(MsgErrorPanel, kAppWorkSpace);
    MsgErrorPanel->setFixedWidth(393);
    bare<QVBoxLayout>(MsgErrorPanel)->addWidget(MsgErrorStrGrid);

    // Machine panel: registers on top, memory below, the stack docked under the memory.
    MryPanel = makeLayoutPanel("MryPanel");
    bare<QVBoxLayout>(MryPanel)->addWidget(MryStrGrid);
    MryStackPanel = makeLayoutPanel("MryStackPanel");
    bare<QVBoxLayout>(MryStackPanel)->addWidget(StackStrGrid);
    MryMainPanel = makeLayoutPanel("MryMainPanel");
    colourPanel(MryMainPanel, kMoneyGreen);
    MryStackSplitter = new DockSplitter(Qt::Vertical);
    MryStackSplitter->setObjectName(u"MryStackSplitter"_s);
    MryStackSplitter->setHandleWidth(3);
    MryStackSplitter->setMinimumPaneExtent(10);
    MryStackSplitter->setPanes(MryPanel, MryStackPanel, 1);
    MryStackSplitter->setHandleColor(kLayoutMaroon);
    MryStackSplitter->setDockedExtent(57);
    bare<QVBoxLayout>(MryMainPanel)->addWidget(MryStackSplitter);

    RegPanel = makeLayoutPanel("RegPanel");
    bare<QVBoxLayout>(RegPanel)->addWidget(RegAStrGrid);
    RegPanel->setFixedHeight((RegAStrGrid->grid()->rowCount() + 2) *
                             RegAStrGrid->defaultRowHeight());
    RegMryMainPanel = makeLayoutPanel("RegMryMainPanel");
    RegMryMainPanel->setFixedWidth(144);
    auto* regMryLayout = bare<QVBoxLayout>(RegMryMainPanel);
    regMryLayout->addWidget(RegPanel);
    regMryLayout->addWidget(MryMainPanel, 1);
    // A short window clips the machine panel rather than growing.
    regMryLayout->setSizeConstraint(QLayout::SetNoConstraint);
    RegMryMainPanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);

    // Right of the editor: the machine panel at the left, the error panel at the right; the
    // views let one of them fill the row and hide the other.
    NonEditPanel = makeLayoutPanel("NonEditPanel");
    auto* nonEditLayout = bare<QHBoxLayout>(NonEditPanel);
    nonEditLayout->addWidget(RegMryMainPanel);
    nonEditLayout->addStretch(0);
    nonEditLayout->addWidget(MsgErrorPanel);

    MemoMrySplitter = new DockSplitter(Qt::Horizontal);
    MemoMrySplitter->setObjectName(u"MemoMrySplitter"_s);
    MemoMrySplitter->setHandleWidth(3);
    MemoMrySplitter->setMinimumPaneExtent(200);
    MemoMrySplitter->setPanes(EditPanel, NonEditPanel, 0);
    MemoMrySplitter->setHandleColor(kLayoutMaroon);
    MemoMrySplitter->setDockedExtent(300);

    NonMsgWarnPanel = makeLayoutPanel("NonMsgWarnPanel");
    bare<QVBoxLayout>(NonMsgWarnPanel)->addWidget(MemoMrySplitter);

    MsgSplitter = new DockSplitter(Qt::Vertical);
    MsgSplitter->setObjectName(u"MsgSplitter"_s);
    MsgSplitter->setHandleWidth(3);
    MsgSplitter->setMinimumPaneExtent(10);
    MsgSplitter->setPanes(NonMsgWarnPanel, MsgWarnPanel, 1);
    MsgSplitter->setHandleColor(kLayoutMaroon);
    MsgSplitter->setDockedExtent(55);

    NonCtrlPanel = makeLayoutPanel("NonCtrlPanel");
    bare<QVBoxLayout>(NonCtrlPanel)->addWidget(MsgSplitter);

    buildCtrlPanel();

    auto* client = new QWidget(this);
    auto* clientLayout = bare<QVBoxLayout>(client);
    auto* body = new QWidget(client);
    auto* bodyLayout = bare<QHBoxLayout>(body);
    bodyLayout->addWidget(NonCtrlPanel, 1);
    bodyLayout->addWidget(CtrlPanel);
    clientLayout->addWidget(body, 1);
    clientLayout->addWidget(StatusBar2);
    setCentralWidget(client);
}

void TMForm::buildGrids()
{
    auto grid = [](const char* name, int cols, int rows, int rowHeight, int colWidth, int fixedCols,
                   int fixedRows) {
        auto* view = new StringGridView;
        view->setObjectName(QString::fromLatin1(name));
        StringGrid* store = view->grid();
        store->setColCount(cols);
        store->setRowCount(rows);
        store->setFixedCols(fixedCols);
        store->setFixedRows(fixedRows);
        view->setDefaultRowHeight(rowHeight);
        view->setDefaultColWidth(colWidth);
        return view;
    };
    // Sizes of the design; the grid layouts of the window's creation reshape some of them.
    MsgStrGrid = grid("MsgStrGrid", 2, 40, 20, 654, 1, 0);
    MsgStrGrid->setFont(designFont(kGothic, 15));
    MsgStrGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    MsgErrorStrGrid = grid("MsgErrorStrGrid", 2, 50, 27, 50, 0, 0);
    MsgErrorStrGrid->setFont(designFont(kGothic, 16));
    MsgErrorStrGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    MsgErrorStrGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);

    RegAStrGrid = grid("RegAStrGrid", 35, 10, 23, 64, 0, 0);
    RegAStrGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RegAStrGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    MryStrGrid = grid("MryStrGrid", 35, 7000, 23, 64, 0, 1);
    // A click selects the row's columns 1 to 7 in the mouse-down handler; the table's own
    // selection of the clicked cell would replace it when the button comes up.
    MryStrGrid->setPlainClickSelects(false);

    StackStrGrid = grid("StackStrGrid", 20, 500, 23, 64, 0, 0);
    StackStrGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // The control panel's small register grid: its rows 3 x n + 6 mark the registers, so it
    // has rows up to GR7's 27.
    RegStrGrid = grid("RegStrGrid", 23, 28, 20, 20, 1, 1);
    RegStrGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RegStrGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RegStrGrid->setFixedSize(23, 25);

    for (StringGridView* mouseWatched : {MryStrGrid, RegAStrGrid})
        mouseWatched->viewport()->setMouseTracking(true);
}

void TMForm::buildCtrlPanel()
{
    CtrlPanel = makeLayoutPanel("CtrlPanel");
    CtrlPanel->setFixedWidth(kCtrlPanelWidth);
    auto* layout = new QVBoxLayout(CtrlPanel);
    layout->setContentsMargins(kCtrlPanelMargin, 8, kCtrlPanelMargin, 8);
    layout->setSpacing(8);
    // A short window clips the panel rather than growing.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    CtrlPanel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);

    auto pushButton = [this](const char* name, const QString& caption, QSize size,
                             const QFont& font) {
        auto* b = new QPushButton(caption, CtrlPanel);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(size);
        b->setFont(font);
        return b;
    };
    EffAdrCntBitBtn = pushButton("EffAdrCntBitBtn", u"実効アドレス表示を起動"_s, QSize(209, 89),
                                 designFont(kGothic, 13, true));
    RollBackBitBtn = pushButton("RollBackBitBtn", u"ロールバック機能を起動"_s, QSize(209, 86),
                                designFont(kGothic, 13));
    layout->addWidget(EffAdrCntBitBtn, 0, Qt::AlignHCenter);
    layout->addWidget(RollBackBitBtn, 0, Qt::AlignHCenter);

    jKazuLabel = new QLabel(CtrlPanel);
    jKazuLabel->setObjectName(u"jKazuLabel"_s);
    jKazuLabel->setFont(designFont(u"メイリオ"_s, 15, true));
    jKazuLabel->setWordWrap(true);
    // The panel's whole width and four lines: a clock text of two lines may wrap once each
    // (a ten-digit count, the frequency line), and a fixed height keeps the panel still.
    jKazuLabel->setFixedSize(kCtrlPanelWidth - 2 * kCtrlPanelMargin,
                             QFontMetrics(jKazuLabel->font()).lineSpacing() * 4 + 2);
    layout->addWidget(jKazuLabel, 0, Qt::AlignHCenter);

    SpeedTrackBarGroupBox = new QGroupBox(u"クロック周波数設定"_s, CtrlPanel);
    SpeedTrackBarGroupBox->setObjectName(u"SpeedTrackBarGroupBox"_s);
    SpeedTrackBar = new TrackBar(Qt::Horizontal, SpeedTrackBarGroupBox);
    SpeedTrackBar->setObjectName(u"SpeedTrackBar"_s);
    SpeedTrackBar->setRange(0, 10);
    SpeedTrackBar->setValue(5);
    SpeedTrackBar->setSingleStep(2);
    SpeedTrackBar->setPageStep(1);
    SpeedTrackBar->setTickPosition(QSlider::TicksBelow);
    SpeedTrackBar->setTickInterval(1);
    bare<QVBoxLayout>(SpeedTrackBarGroupBox)->addWidget(SpeedTrackBar);
    SpeedTrackBarGroupBox->layout()->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(SpeedTrackBarGroupBox);

    TraceGroupBox = new QGroupBox(CtrlPanel);
    TraceGroupBox->setObjectName(u"TraceGroupBox"_s);
    TraceGroupBox->setFont(designFont(kGothic, 15, true));
    auto* traceLayout = new QGridLayout(TraceGroupBox);
    traceLayout->setContentsMargins(6, 4, 6, 4);
    auto check = [this](const char* name, const QString& caption) {
        auto* c = new QCheckBox(caption, TraceGroupBox);
        c->setObjectName(QString::fromLatin1(name));
        c->setChecked(true);
        return c;
    };
    ScodeCheckBox = check("ScodeCheckBox", u"ソース"_s);
    MryCheckBox = check("MryCheckBox", u"メモリ"_s);
    RegCheckBox = check("RegCheckBox", u"レジスタ"_s);
    StackCheckBox = check("StackCheckBox", u"スタック"_s);
    traceLayout->addWidget(ScodeCheckBox, 0, 0);
    traceLayout->addWidget(MryCheckBox, 0, 1);
    traceLayout->addWidget(RegCheckBox, 1, 0);
    traceLayout->addWidget(StackCheckBox, 1, 1);
    layout->addWidget(TraceGroupBox);

    StackAreaOpenButton = pushButton("StackAreaOpenButton", u"Stack Area Open"_s, QSize(185, 57),
                                     designFont(kGothic, 15, true));
    MsgStrGridOpenButton = pushButton("MsgStrGridOpenButton", u"Message Area Open"_s,
                                      QSize(185, 57), designFont(kGothic, 15, true));
    layout->addWidget(StackAreaOpenButton, 0, Qt::AlignHCenter);
    layout->addWidget(MsgStrGridOpenButton, 0, Qt::AlignHCenter);

    RichEdit1 = new PlainTextEdit(CtrlPanel);
    RichEdit1->setObjectName(u"RichEdit1"_s);
    RichEdit1->setFixedSize(64, 25);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RegStrGrid->setParent(CtrlPanel);
    auto* smallRow = new QHBoxLayout;
    smallRow->addWidget(RichEdit1);
    smallRow->addWidget(RegStrGrid);
    smallRow->addStretch(1);
    layout->addLayout(smallRow);
    layout->addStretch(1);
}
