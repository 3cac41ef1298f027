// Tests of placing programs one after another and giving operands their final addresses.
#include "asm_tables_fixture.h"

#include "machine/comet2.h"

using namespace Qt::StringLiterals;

namespace {

class PlacementTest : public AsmTablesTest {
protected:
    // The view holds the machine the placement writes to.
    PlacementTest()
    {
        view.RenewMachine();
        machine = view.CurrentMachine();
    }

    // One source line as the field split leaves it: operands keep the comma
    // that ended them, and the loader put its first word at address.
    void line(int l, const QString& label, const QString& opcode, const QStringList& operands,
              int address)
    {
        setLabel(l, label);
        cs().Opcode[l] = opcode;
        for (int k = 0; k < operands.size(); ++k)
            cs().Oprnd[l][k + 1] = operands[k];
        pt().SetLineAbAdr(address, l);
    }

    comet2* machine = nullptr;
};

TEST_F(PlacementTest, SetPrgAbAdrPlacesAfterTheProgramsBefore)
{
    view.binCodeOffset = 5;
    bd().SetBinCodeOffsetPoint(5);
    setPrograms({{0, 4}, {5, 9}});
    EXPECT_EQ(pt().SetPrgAbAdr(0), 0);
    pt().Record(0).MrySize = 40;
    EXPECT_EQ(pt().SetPrgAbAdr(1), 40);
    pt().Record(1).MrySize = 12;
    EXPECT_EQ(pt().Record(0).AbAdr, 5);
    EXPECT_EQ(pt().Record(1).AbAdr, 45);
    EXPECT_EQ(bd().GetLabelAbAdr(5), 45);
    EXPECT_EQ(cs().GetLabelAbAdr(5), 45);
}

TEST_F(PlacementTest, SetPrgAbAdrCountsOnlyPlacedPrograms)
{
    pAsmSetting->SetCompactAssembleFlag(1);
    setPrograms({{0, 4}, {5, 9}, {10, 14}});
    bd().AddPrgRefKazu(2, 1);
    pt().Record(0).MrySize = 40;
    pt().Record(1).MrySize = 12;
    EXPECT_EQ(pt().SetPrgAbAdr(2), 40);
}

TEST_F(PlacementTest, LinkStepsGiveOperandsTheirFinalAddresses)
{
    setPrograms({{0, 6}, {7, 9}});
    line(0, u"MAIN"_s, u"START"_s, {}, 0);
    line(1, QString(), u"CALL"_s, {u"SUB"_s}, 0);
    line(2, QString(), u"CALL"_s, {u"LOOP"_s}, 2);
    line(3, u"LOOP"_s, u"JUMP"_s, {u"LOOP"_s}, 4);
    line(4, QString(), u"IN"_s, {u"BUF,"_s, u"LOOP"_s}, 6);
    line(5, QString(), u"LD"_s, {u"GR1,"_s, u"LOOP"_s}, 18);
    line(7, u"SUB"_s, u"START"_s, {}, 45);
    pt().SetPrgName(0, u"MAIN"_s);
    pt().SetPrgName(1, u"SUB"_s);
    pt().Record(1).AbAdr = 45;
    bd().SetLabelAbAdr(3, 4);
    machine->SetMryVal(7, 0x0999);
    // Words the link steps must replace, or for IN, keep.
    cs().BinCode2[2] = 0x0777;
    cs().BinCode2[4] = 0x0555;

    pt().MarkRefLabels(0);
    pt().CkCallAdrConst(0);

    EXPECT_EQ(cs().GetBinCode2(1), 45);
    EXPECT_EQ(machine->GetMryVal(1), 45);
    // A CALL of a label that names no program keeps the label's address.
    EXPECT_EQ(cs().GetBinCode2(2), 4);
    EXPECT_EQ(machine->GetMryVal(3), 4);
    EXPECT_EQ(cs().GetBinCode2(3), 4);
    EXPECT_EQ(machine->GetMryVal(5), 4);
    EXPECT_EQ(cs().GetBinCode2(4), 0x0555);
    EXPECT_EQ(machine->GetMryVal(7), 0x0999);
    EXPECT_EQ(cs().GetBinCode2(5), 4);
    EXPECT_EQ(machine->GetMryVal(19), 4);
}

TEST_F(PlacementTest, FindCallLineEndsAtTheProgramsEnd)
{
    setPrograms({{0, 6}, {7, 9}});
    line(2, QString(), u"CALL"_s, {u"SUB"_s}, 2);
    line(8, QString(), u"CALL"_s, {u"MAIN"_s}, 50);
    EXPECT_EQ(pt().FindCallLine(0, 0), 2);
    EXPECT_EQ(pt().FindCallLine(0, 3), -1);
    EXPECT_EQ(pt().FindCallLine(1, 7), 8);
}

} // namespace
