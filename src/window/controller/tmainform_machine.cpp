// The controller's services to the running machine: the lowest SP and the stack panel, the
// step timer, titles and the clock label, and the grid and editor selections
// that follow the program register.
#include "controller/tmainform.h"

#include "foundation/lang_flag.h"
#include "foundation/tool_vcl.h"
#include "machine/assembly_listing.h"
#include "machine/comet2.h"
#include "machine/machine_grids.h"
#include "platform/message_box.h"
#include "platform/string_grid.h"
#include "platform_ui/string_grid_view.h"
#include "platform_ui/tool_vcl_widgets.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The design height of the stack panel is 57; the first deep push makes room.
constexpr int kRaisedStackPanelHeight = 85;

QWidget* titleWindowOf(const TMainForm& form)
{
    for (QWidget* w : {static_cast<QWidget*>(form.Memo), static_cast<QWidget*>(form.MryStrGridView),
                       static_cast<QWidget*>(form.RegAStrGridView),
                       static_cast<QWidget*>(form.StackStrGridView)})
        if (w)
            return w->window();
    return nullptr;
}

// The part after the last backslash, as the title keeps a file name.
QString afterLastBackslash(const QString& tail)
{
    const qsizetype at = tail.lastIndexOf(u'\\');
    return at < 0 ? tail : tail.mid(at + 1);
}

void raisePanel(QWidget* panel)
{
    if (!panel || panel->height() > kRaisedStackPanelHeight - 1)
        return;
    // Inside a splitter the height is the splitter's to give.
    if (auto* splitter = qobject_cast<QSplitter*>(panel->parentWidget())) {
        QList<int> sizes = splitter->sizes();
        const int index = splitter->indexOf(panel);
        if (index >= 0 && index < sizes.size()) {
            const int grow = kRaisedStackPanelHeight - sizes[index];
            sizes[index] = kRaisedStackPanelHeight;
            for (int i = 0; i < sizes.size(); ++i)
                if (i != index && sizes[i] > grow) {
                    sizes[i] -= grow;
                    break;
                }
            splitter->setSizes(sizes);
        }
        return;
    }
    panel->resize(panel->width(), kRaisedStackPanelHeight);
}

} // namespace

void TMainForm::RaiseStackPanel()
{
    raisePanel(MryStackPanel);
}

void TMainForm::DisableUTimer()
{
    if (uTimer)
        uTimer->stop();
}

void TMainForm::EnableUTimer()
{
    if (uTimer)
        uTimer->start();
}

bool TMainForm::MryTraceOn() const
{
    return MryCheckBox && MryCheckBox->isChecked();
}

bool TMainForm::StackTraceOn() const
{
    return StackCheckBox && StackCheckBox->isChecked();
}

bool TMainForm::ScodeTraceOn() const
{
    return ScodeCheckBox && ScodeCheckBox->isChecked();
}

QString TMainForm::RunTimeText(int ms)
{
    const bool english = getLanguage() == 1;
    if (ms <= 0)
        return english ? u"1 msec or less"_s : u"１ミリ秒以下"_s;
    if (ms < 1000)
        return QString::number(ms) + (english ? u" msec"_s : u" ミリ秒"_s);
    if (ms == 1000)
        return english ? u"1.0 second"_s : u"1.0 秒"_s;
    // Single precision, as the seconds were always computed.
    const float seconds = static_cast<float>(ms) / 1000.0f;
    return QString::number(static_cast<double>(seconds), 'f', 1) +
           (english ? u" seconds"_s : u" 秒"_s);
}

void TMainForm::DspTitleComet2(const QString& head, const QString& tail)
{
    TitleFileName = afterLastBackslash(tail);
    const QString title = Comet2Title + TitleFileName + u"   "_s + head + u"   "_s;
    if (QWidget* window = titleWindowOf(*this))
        window->setWindowTitle(title);
}

void TMainForm::DspRunTitle(const QString& head)
{
    DspTitleComet2(head, TitleFileName);
}

void TMainForm::DspTitleCasl2(const QString& head, const QString& tail)
{
    // tail is a file path here, so the path separator of this system cuts it.
    TitleFileName = LangFlag::FileNameOnly(tail);
    const QString title = Casl2Title + TitleFileName + u"   "_s + head;
    if (QWidget* window = titleWindowOf(*this))
        window->setWindowTitle(title);
}

void TMainForm::DspTitleCasl2Comet2(const QString& head, const QString& tail)
{
    TitleFileName = afterLastBackslash(tail);
    const QString title = FullTitlePrefix + TitleFileName + u"   "_s + head + u"   "_s + tail;
    if (QWidget* window = titleWindowOf(*this))
        window->setWindowTitle(title);
}

int TMainForm::DspClockCount(int ms)
{
    // The palette is copied only when it has to turn red, not on every step.
    if (jKazuLabel && jKazuLabel->palette().color(QPalette::WindowText) != Qt::red) {
        QPalette palette = jKazuLabel->palette();
        palette.setColor(QPalette::WindowText, Qt::red);
        jKazuLabel->setPalette(palette);
    }
    if (ms == 0)
        return -1;
    if (jKazuLabel) {
        const double rate = static_cast<double>(clockCount) * 1000.0 / ms;
        QString text;
        text.reserve(80);
        text += QString::number(clockCount);
        text += u" clocks in "_s;
        text += RunTimeText(ms);
        text += u"\n"_s;
        text += QString::number(rate, 'f', 1);
        text += u" Hz : Clock Frequency"_s;
        jKazuLabel->setText(text);
    }
    return 0;
}

void TMainForm::WidenBinColumnForStyle()
{
    if (MryDspStyle == 1 || MryDspStyle == 2) {
        // The circles and squares need the wider bit column in all three grids.
        for (StringGridView* view : {MryStrGridView, RegAStrGridView, StackStrGridView})
            if (view && view->colWidth(5) != 275)
                view->setColWidth(5, 275);
    }
}

int TMainForm::GetBinDspStyle()
{
    WidenBinColumnForStyle();
    return MryDspStyle;
}

QString TMainForm::WordToBinText(int value)
{
    WidenBinColumnForStyle();
    return wordToBinText(value, MryDspStyle);
}

void TMainForm::ScrollMryStrGrid(int row)
{
    if (row < 0 || !MryStrGrid)
        return;
    const int top = MryStrGrid->topRow();
    if (row <= top || row >= top + MryStrGrid->visibleRowCount())
        MryStrGrid->setTopRow(row);
}

void TMainForm::ScrollStackStrGrid(int sp)
{
    if (sp <= comet2::kStackGridFirstAdr || !StackStrGrid)
        return;
    const int row = sp - comet2::kStackGridFirstAdr;
    const int top = StackStrGrid->topRow();
    // One row above the stack pointer stays in view.
    if (row <= top || row >= top + StackStrGrid->visibleRowCount())
        StackStrGrid->setTopRow(row - 1);
}

void TMainForm::SelectStackRow(int sp)
{
    // An SP set by hand outside the stack area has no row to highlight.
    const int row = sp - comet2::kStackGridFirstAdr;
    if (StackStrGrid && row >= 0 && row < StackStrGrid->rowCount())
        StackStrGrid->setSelection(GridRect{1, row, 7, row});
}

GridRect TMainForm::parkedSelection(const StringGrid& grid) const
{
    const int col = grid.colCount() - 1;
    const int row = &grid == StackStrGrid ? 0 : grid.rowCount() - 1;
    return GridRect{col, row, col, row};
}

void TMainForm::ParkGridSelection(StringGrid* grid)
{
    if (grid)
        grid->setSelection(parkedSelection(*grid));
}

bool TMainForm::SelectsNoRow(const StringGrid& grid) const
{
    const GridRect sel = grid.selection();
    return sel == parkedSelection(grid) || sel.Top > sel.Bottom || sel.Top >= grid.rowCount() ||
           sel.Bottom < 0;
}

void TMainForm::TurnNoRedAtRet(RunEnding ending, const QString& tag)
{
    if (ending != RunEnding::CallStop && ending != RunEnding::Exit && ending != RunEnding::Ret) {
        ShowMessage(u"Prg Error of else!\nchMode="_s +
                    QChar(QLatin1Char(static_cast<char>(ending))) + u",  "_s + tag +
                    u"\nTurnNoRedAtRet"_s);
        return;
    }
    ParkGridSelection(MryStrGrid);
    if (ending == RunEnding::CallStop)
        ParkGridSelection(StackStrGrid);
    if (RegStrGrid)
        RegStrGrid->setSelection(GridRect{0, 0, 0, 0});
    ClearMemoSelection();
}

void TMainForm::ClearMemoSelection()
{
    if (!Memo)
        return;
    QTextCursor cursor = Memo->textCursor();
    cursor.clearSelection();
    Memo->setTextCursor(cursor);
}

void TMainForm::SelectRegRow(int n)
{
    if (RegAStrGrid)
        selectRegRow(*RegAStrGrid, n);
}

void TMainForm::ClearRegSelection()
{
    if (RegAStrGrid)
        clearRegSelection(*RegAStrGrid);
}

void TMainForm::SelectSrcLine(int line)
{
    if (!Memo)
        return;
    const int count = Memo->document()->blockCount();
    if (line < 0 || line > count)
        line = count;
    SelectMemoLine(line);
    if (pToolVcl && StatusBar1)
        ShowMemoCaretPos(*pToolVcl, Memo, StatusBar1);
}

void TMainForm::SelectMemoLine(int line)
{
    if (!Memo)
        return;
    Memo->setFocus();
    const QTextBlock block = Memo->document()->findBlockByNumber(line);
    QTextCursor cursor = Memo->textCursor();
    SetMoziKazuOrientedFindFlag(0);
    if (!block.isValid()) {
        cursor.clearSelection();
        Memo->setTextCursor(cursor);
        return;
    }
    // The stretch the line had at the assembly is kept through edits of its own text; once a
    // line was inserted or removed, the stretch may be another line's.
    const QStringList& spans = assemblyListing().MemoSpans();
    const bool kept = line < spans.size() && AssembledLinesStand();
    const QString s = kept ? spans[line] : block.text();
    qsizetype lead = 0;
    while (lead < s.size() && s[lead].unicode() <= 32)
        ++lead;
    // A line made shorter ends the stretch at its end, short of the next line.
    const int lineEnd = block.position() + block.length() - 1;
    const int start = block.position() + static_cast<int>(lead);
    const int end = block.position() + static_cast<int>(s.size());
    cursor.setPosition(std::min(start, lineEnd));
    cursor.setPosition(std::min(end, lineEnd), QTextCursor::KeepAnchor);
    Memo->setTextCursor(cursor);
    // The caret at the end of a long line scrolls sideways; the line's start, its label, is
    // what the student looks for.
    Memo->horizontalScrollBar()->setValue(0);
}

bool TMainForm::SrcLineOnScreen(int line) const
{
    if (!Memo)
        return false;
    const int textHeight = QFontMetrics(Memo->font()).boundingRect(u"H"_s).height();
    if (textHeight <= 0)
        return false;
    const int first = Memo->cursorForPosition(QPoint(0, 0)).blockNumber();
    const int rows = Memo->viewport()->height() / textHeight;
    return first <= line && line < first + rows;
}
