// The controller's settings: reading and writing them and applying the editor's look.
#include "controller/tmainform.h"

#include "foundation/time_vcl.h"
#include "mainwindow/tmform.h"
#include "platform_ui/dock_splitter.h"
#include "settings/settings_access.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPalette>
#include <QPlainTextEdit>
#include <QSlider>
#include <QWidget>

using namespace Qt::StringLiterals;
using namespace settings;

namespace {

// The window colour of the system, as the settings file names it.
constexpr int kWindowColour = -16777211;

// A negative value selects the given system colour. Otherwise the low byte is red, the next byte
// green and the third blue: 0x0000FF gives pure red and 0xFF0000 pure blue.
QColor colourFromSetting(int value, const QColor& systemColour)
{
    if (value < 0)
        return systemColour;
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The memo must be non-null, since the caller checks for this. The background falls back to the
// application's Base colour and the text to black.
void applyEditorLook(QPlainTextEdit* memo, int colour, int fontColour, int size, bool bold)
{
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base,
                     colourFromSetting(colour, QApplication::palette().color(QPalette::Base)));
    palette.setColor(QPalette::Text, colourFromSetting(fontColour, Qt::black));
    memo->setPalette(palette);
    QFont font = memo->font();
    font.setPointSize(size);
    // A false setting leaves a bold design alone.
    if (bold)
        font.setBold(true);
    memo->setFont(font);
}

// The editor panel's width as its splitter holds it: the width shown, or before the window
// was first shown the width asked for, which the layout of a hidden window may not give yet.
int editPanelWidthOf(const QWidget* panel)
{
    if (const auto* splitter = qobject_cast<const DockSplitter*>(panel->parentWidget()))
        if (splitter->dockedPane() == panel)
            return splitter->dockedExtent();
    return panel->width();
}

} // namespace

// The four trace check boxes are paired with their setting keys, so reading and writing walk the
// same list in the same order.
std::array<std::pair<BoolKey, QCheckBox*>, 4> TMainForm::traceBoxes() const
{
    return {{
        {TraceGroupBox::ScodeCheckBox, ScodeCheckBox},
        {TraceGroupBox::MryCheckBox, MryCheckBox},
        {TraceGroupBox::RegCheckBox, RegCheckBox},
        {TraceGroupBox::StackCheckBox, StackCheckBox},
    }};
}

void TMainForm::SetBinCodeOffsetIndex(int index)
{
    // An index outside 0 to 2 becomes 0. The point is five times the index, so it is 0, 5 or 10.
    BinCodeOffsetIndex = index >= 0 && index <= 2 ? index : 0;
    BinCodeOffsetPoint = BinCodeOffsetIndex * 5;
}

void TMainForm::SetStackAreaOffsetIndex(int index)
{
    static constexpr int kInitialSp[] = {65535, 65530, 65520};
    // An out-of-range index becomes 0. Index 1, for example, starts the stack at 65530.
    StackAreaOffsetIndex = index >= 0 && index <= 2 ? index : 0;
    StackAreaOffsetPoint = kInitialSp[StackAreaOffsetIndex];
}

void TMainForm::ReadIniFile()
{
    SettingsAccess access;
    // The bound is set before the read because the allowed range of the recent-file count is built
    // from it.
    MaxItemNrBound = 9;
    // The language is read first because the fallback for the last file name below depends on it.
    setLanguage(readLangAtControllerStart(access.ini()));
    pTimeVcl->SetTimeFunction(static_cast<unsigned>(access.read(MForm::TimeFunction)));
    MaxItemNr = readInt(access.ini(), OpenMenu2::MaxItemNr,
                        IntRange::replaceOutside(5, MaxItemNrBound, MaxItemNrBound));

    MemoColor = access.read(Memo::Color);
    MemoFontColor = access.read(MemoFont::Color);
    const int fontSize = access.read(MemoFont::Size);
    const bool bold = access.read(MemoFont::StyleBold);
    if (Memo)
        applyEditorLook(Memo, MemoColor, MemoFontColor, fontSize, bold);

    MemoColorFlag = access.read(DspStyle::MemoColorFlag);
    StyleFlag = access.read(DspStyle::StyleFlag);
    const int position = access.read(SpeedTrackBar::Position);
    // A stored position outside the bar's own minimum to maximum is replaced by 4.
    if (SpeedTrackBar)
        SpeedTrackBar->setValue(
            position < SpeedTrackBar->minimum() || position > SpeedTrackBar->maximum() ? 4
                                                                                       : position);
    IN_EditText = access.read(InOutMacro::IN_EditText);
    // The stored source path comes first. Without one, the main window's start sample is used, and
    // otherwise the last file name is worked out from the current directory.
    if (const auto stored = readStoredSourcePath(access.ini(), Last::FileName))
        LastFileName = *stored;
    else if (auto* window = qobject_cast<TMForm*>(BoundForm))
        LastFileName = window->startSample().pathFor(StartSample::Role::Last, Language);
    else
        LastFileName = readLastFileName(access.ini(), QDir::currentPath(), Language);
    // The style is read here but applied only at the end of this method.
    const int style = access.read(MryDspStyleRadioGroup::ItemIndex);

    // Each key is read even when its box is missing; only an existing box is checked or unchecked.
    for (const auto& [key, box] : traceBoxes()) {
        const bool checked = access.read(key);
        if (box)
            box->setChecked(checked);
    }
    // A choice the dialog does not offer would stop every assembly with a box.
    SetMrySetRadioGroup(access.read(RegMryIniSetForm::MrySetRadioGroup));
    SetDSmSetRadioGroup(access.read(RegMryIniSetForm::DSmSetRadioGroup));
    SetRegSetRadioGroup(access.read(RegMryIniSetForm::RegSetRadioGroup));
    SetBinCodeOffsetIndex(access.read(OffsetPoint::BinCodeOffsetRadioGroupItemIndex));
    SetStackAreaOffsetIndex(access.read(OffsetPoint::StackAreaOffsetRadioGroupItemIndex));
    // Whatever is read here is also kept in EditPanelWidth, which the new-file command restores
    // when the panel has been made narrower.
    EditPanelWidth = access.read(MemoPanel::Width);
    if (EditPanel)
        EditPanel->resize(EditPanelWidth, EditPanel->height());
    SetRBonFlag(access.read(TimeGoesBack::bRBonFlag));
    SetMaxRBKazu(access.read(TimeGoesBack::MaxRBKazu));
    const bool findFlag = access.read(FindReplaceOption::MoziKazuOrientedFindFlag);
    const int selMode = access.read(Memo::SelectedSelMode);
    SetMoziKazuOrientedFindFlag(findFlag);
    SetSelectedSelMode(selMode);

    // The style setter writes its key back in an access of its own; this
    // access writes nothing, so it cannot undo that write.
    SetMryDspStyle(style);
}

void TMainForm::WriteIniFile() const
{
    SettingsAccess access;
    // The last file name is written only when it is a storable path, so any other name leaves the
    // stored one in place.
    if (isStorablePath(LastFileName))
        access.write(File::FileName, LastFileName);
    access.write(OpenMenu2::MaxItemNr, MaxItemNr);
    access.write(MForm::TimeFunction, pTimeVcl->GetTimeFunction());
    writeTimeFunctionNotes(access.iniForWriting());
    // The flag is stored as the inverse of tabChangesFocus, so true means Tab is typed into the
    // text.
    access.write(Memo::TabKeyInUse, Memo && !Memo->tabChangesFocus());
    access.write(InOutMacro::IN_EditText, IN_EditText);
    // This is true only when both language menu items exist and both are visible.
    writeMenuItemLangVisible(access.iniForWriting(), MenuItemJPN && MenuItemENU &&
                                                         MenuItemJPN->isVisible() &&
                                                         MenuItemENU->isVisible());
    access.write(DspStyle::MemoColorFlag, MemoColorFlag);
    access.write(Memo::Color, MemoColor);
    if (Memo) {
        access.write(MemoFont::Size, Memo->font().pointSize());
        access.write(MemoFont::Color, MemoFontColor);
        access.write(MemoFont::StyleBold, Memo->font().bold());
    }
    if (SpeedTrackBar)
        access.write(SpeedTrackBar::Position, SpeedTrackBar->value());
    for (const auto& [key, box] : traceBoxes())
        if (box)
            access.write(key, box->isChecked());
    access.write(DspStyle::StyleFlag, StyleFlag);
    access.write(MryDspStyleRadioGroup::ItemIndex, MryDspStyle);
    access.write(OffsetPoint::BinCodeOffsetPoint, BinCodeOffsetPoint);
    access.write(OffsetPoint::StackAreaOffsetPoint, StackAreaOffsetPoint);
    access.write(OffsetPoint::BinCodeOffsetRadioGroupItemIndex, BinCodeOffsetIndex);
    access.write(OffsetPoint::StackAreaOffsetRadioGroupItemIndex, StackAreaOffsetIndex);
    access.write(TimeGoesBack::bRBonFlag, RBonFlag != 0);
    access.write(TimeGoesBack::MaxRBKazu, MaxRBKazu);
    access.write(FindReplaceOption::MoziKazuOrientedFindFlag, MoziKazuOrientedFindFlag != 0);
    access.write(Memo::SelectedSelMode, SelectedSelMode);
    // Without a panel, the width last read or set is written back unchanged.
    access.write(MemoPanel::Width, EditPanel ? editPanelWidthOf(EditPanel) : EditPanelWidth);
    // The initial-value choices are the dialog's to write; one it does not offer is put
    // into its range here, so the file holds the choice the program used.
    for (const IntKey& key :
         {RegMryIniSetForm::MrySetRadioGroup, RegMryIniSetForm::DSmSetRadioGroup,
          RegMryIniSetForm::RegSetRadioGroup})
        if (access.ini().ValueExists(QString::fromLatin1(key.section),
                                     QString::fromLatin1(key.key)))
            access.write(key, access.read(key));
    // All the writes above go through this one access, which is finished only after every key has
    // been set.
    access.finish();
}
