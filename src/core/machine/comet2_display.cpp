// The machine's rows of the register grid and its fill of the memory grid.
#include "machine/assembly_listing.h"
#include "machine/comet2.h"

#include "machine/machine_grids.h"
#include "machine/main_window_view.h"
#include "platform/string_grid.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {

StringGrid& registerGrid()
{
    return currentView().GetRegAStrGrid();
}

QString binText(int value)
{
    return currentView().WordToBinText(value);
}

} // namespace

void comet2::DspPR(int value)
{
    StringGrid& grid = registerGrid();
    grid.setCell(reggrid::kValueCol, reggrid::kPRRow, prValueText(value));
    // PR keeps its digits whatever the display style.
    QString bits = ToBinaryGroups(value);
    bits += u": "_s;
    grid.setCell(reggrid::kBinCol, reggrid::kPRRow, bits);
}

void comet2::DspGR(int n, int value)
{
    if (n < 0 || n > 7)
        return;
    DspWordInGrid(this, value, reggrid::kGR0Row + n, registerGrid());
}

void comet2::DspFlags()
{
    StringGrid& grid = registerGrid();
    grid.setCell(reggrid::kValueCol, reggrid::kFlagsRow, flagTitlesText(english == 1, OF, SF, ZF));
    grid.setCell(reggrid::kBinCol, reggrid::kFlagsRow, flagBitsText(OF, SF, ZF));
}

void comet2::DspSP(int value)
{
    StringGrid& grid = registerGrid();
    grid.setCell(reggrid::kValueCol, reggrid::kSPRow, spValueText(value));
    grid.setCell(reggrid::kBinCol, reggrid::kSPRow, binText(value));
}

void comet2::DspAllRegs()
{
    StringGrid& grid = registerGrid();
    DspPR(PR);
    for (int n = 0; n < 8; ++n) {
        grid.setCell(reggrid::kValueCol, reggrid::kGR0Row + n, grCompactValueText(GR[n]));
        grid.setCell(reggrid::kBinCol, reggrid::kGR0Row + n, binText(GR[n]));
    }
    DspFlags();
    DspSP(SP);
}

void comet2::DspRegsAndStack()
{
    DspPR(PR);
    for (int n = 0; n < 8; ++n)
        DspGR(n, GR[n]);
    DspFlags();
    DspSP(SP);
    DspStackArea();
}

void comet2::DspMryStrGrid()
{
    MainWindowView& view = currentView();
    StringGrid& grid = view.GetMryStrGrid();
    // The view of a core with no window has no rows to fill: the whole memory's texts, and
    // the fill's warnings about them, are for a grid that shows them.
    if (grid.rowCount() == 0)
        return;
    const AssemblyListing& listing = assemblyListing();
    FillMemoryGrid(grid, *this, view.MemoryGridLabels(), listing.LineOfAdrTable(),
                   listing.DspLines());
}
