// The object the assembler's checks and encoders work on: per-line fields, words and tables.
#pragma once

#include "assembler/intake/prepared_source.h"
#include "foundation/limits.h"
#include "foundation/tool.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

class TBasicData;
namespace adrref {
class LabelIndex;
}

// The one object on which the assembler's checks and encoders work: per
// source line the fields, object words and word counts; per program the
// START, def and END lines; the DC operand table and the word buffers of
// DC/DS, literals and macro expansions. Every check and encoder is a method.
//
// Texts are QStrings and hold whole what the source gives (a label as long as
// a source line is stored before the label check reports it), so no writer
// needs to cut a text to fit. Every accessor is bound-checked: an index outside a table reads a
// neutral value and a write outside it is dropped, so no source can corrupt memory.
class CorrectScode : public Tool {
public:
    static constexpr int kLineSlots = 353;
    static constexpr int MaxLineKazu = kScannedLines;
    static constexpr int kPrgSlots = 9;
    static constexpr int kOprndSlots = 6;
    static constexpr int kDcEntrySlots = 63;
    static constexpr int kDcEntryMax = 60;
    static constexpr int kDcConstSlots = 103;
    static constexpr int kDcConstMax = kMaxDcOperands;
    static constexpr int kRegNameSlots = 12;
    // Start sizes of the word buffers; they grow with what the source needs.
    static constexpr int kDcMryWords = kMemoryWords;
    static constexpr int kLiteMryWords = 200;
    static constexpr int kMacroMryWords = 200;

    CorrectScode();
    ~CorrectScode();

    // Accessors.
    int GetPrgNrAtPresent() const { return PrgNrAtPresent; }
    void SetPrgNrAtPresent(int k);
    int GetPrgKazuInFile() const { return PrgKazuInFile; }
    void SetPrgKazuInFile(int k);
    void SetEnglishFlag(int flag) { EnglishMsgFlag = flag != 0 ? 1 : 0; }
    bool GetEnglishFlag() const { return EnglishMsgFlag != 0; }

    void SetStartLine(int line, int p);
    void SetEndLine(int line, int p);
    int GetStartLine(int p) const;
    int GetDefLine(int p, const QString& where = QString()) const;
    int GetEndLine(int p) const;

    const QString& GetOpcode(int line) const;
    const QString& GetLabelAtLine(int line) const;
    QChar GetLabelChar(int line, int c) const;
    const QString& GetOprnd(int line, int k) const;
    QChar GetOprndChar(int line, int k, int c) const;
    int GetWordKazu(int line) const;
    int GetBinCode1(int line) const;
    int GetBinCode2(int line) const;
    void SetBinCode2(int line, int value);
    int GetLabelRelAdr(int line) const;
    int GetLabelAbAdr(int line) const;
    void SetLabelAbAdrOfLine(int line, int value, const QString& where = QString());
    int GetRefKazu(int line) const;
    int GetLabelKazu() const { return LabelKazu; }
    void SetLabelKazu(int n) { LabelKazu = n; }
    int GetMaxLabelLen() const { return MaxLabelLen; }
    int GetMaxAdrConstLen() const { return MaxAdrConstLen; }
    uint8_t GetGRxCommaCkFlag() const { return GRxCommaCkFlag; }
    int GetDcEntryLineNr(int e) const;
    int GetDcWordKazu() const { return DcWordKazu; }
    int GetLiteWordKazu() const { return LiteWordKazu; }
    int GetDcMryVal(int i) const;
    int GetLiteMryVal(int i) const;
    int GetMacroMryVal(int i) const;
    // Writers of the word buffers: they grow a buffer to hold index i.
    void SetDcMryVal(int i, int value);
    void SetLiteMryVal(int i, int value);
    void SetMacroMryVal(int i, int value);
    int GetMacroMryIndex() const { return MacroMryIndex; }
    void SetMacroMryIndex(int i) { MacroMryIndex = i; }
    void IncMacroMryIndex() { ++MacroMryIndex; }
    void SetPrgDcWordKazu(int p, int value);
    int GetPrgDcWordKazu(int p) const;
    void SetPrgLiteWordKazu(int p, int value);
    int GetPrgLiteWordKazu(int p) const;

    // Lifecycle.
    void ClearAllTables();
    void ResetAll();
    void ResetBeforeAssemble();
    // The language of the window.
    void LoadMainFormSettings();
    // The editor's line count and lines of the source an assembly reads.
    void TakeSource(const PreparedSource& source);
    void ResetCS();
    void NoOpReset() {}
    void ClearOperandDc();
    void ClearDcLineKazu();

    // Labels, programs and DC lines.
    int GetDcLine(int a);
    bool IsLabelOfPrgAtPresent(int ignored, const QString& t) const;

    // Copies between this object and the per-file data.
    void CopyStartEndFromBD(int p, TBasicData* bd);
    void CopyLabelsToBD(TBasicData* bd);

    // Text between the END of one program and the START of the next.
    int CkCodeBetweenPrgs(TBasicData* bd);

    // Whether an index fits a table; writers use them before they store.
    static bool IsLineIndex(int line) { return line >= 0 && line < kLineSlots; }
    // A program's end line, held to the last slot the tables have.
    static int lineBound(int end) { return std::min(end, kLineSlots); }
    static bool IsPrgIndex(int p) { return p >= 0 && p < kPrgSlots; }
    static bool IsDcEntryIndex(int e) { return e >= 0 && e < kDcEntrySlots; }

    int PrgNrAtPresent = 0;
    int EnglishMsgFlag = 0;
    // The editor's lines of the source being assembled, for a finding that points at a column
    // of the whole line; SrcLineKazu is their count.
    QStringList EditorLines;
    int PrgKazuInFile = 0;
    std::array<int, kPrgSlots> StartLine{};
    std::array<int, kPrgSlots> DefLine{};
    std::array<int, kPrgSlots> EndLine{};
    std::array<QString, kLineSlots> Label;
    std::array<int, kLineSlots> LabelRelAdr{};
    std::array<int, kLineSlots> LabelRelAdrCopy{};
    std::array<int, kLineSlots> LabelAbAdr{};
    int LabelKazu = 0;
    std::array<int, kLineSlots> RefKazu{};
    std::array<QString, kRegNameSlots> RegName;
    std::array<QString, kLineSlots> Opcode;
    std::array<QString, kLineSlots> DsOprnd;
    std::array<std::array<QString, kOprndSlots>, kLineSlots> Oprnd;
    int DcLineTotal = 0;
    qint64 DcDsWordTotal = 0;
    std::array<std::array<QString, kDcConstSlots>, kDcEntrySlots> operand_dc;
    // Rows of operand_dc that the operand split wrote since they were last cleared: the
    // per-program clear, run for every program of every check pass, visits only those.
    std::array<bool, kDcEntrySlots> OperandDcRowUsed{};
    std::array<int, kDcEntrySlots> DcLine{};
    int DcKazu = 0;
    std::array<int, kDcEntrySlots> DcEntryLine{};
    std::array<int, kLineSlots> OprndKazu{};
    std::array<int, kLineSlots> BinCode1{};
    std::array<int, kLineSlots> BinCode2{};
    std::array<int, kLineSlots> word_kazu{};
    int16_t LiteKazu = 0;
    std::array<int, kPrgSlots> PrgDcWordKazu{};
    std::array<int, kPrgSlots> PrgLiteWordKazu{};
    int DcMryIndex = 0;
    int LiteMryIndex = 0;
    int CodeWordKazu = 0;
    int DcWordKazu = 0;
    int LiteWordKazu = 0;
    std::vector<int32_t> DC_MryVal;
    std::vector<int32_t> lite_MryVal;
    std::vector<int32_t> MacroMryVal;
    int MacroMryIndex = 0;
    std::array<int, kLineSlots> DsWordKazu{};
    uint8_t GRxCommaCkFlag = 1;
    int CommaEndFlag = -1;
    int OprndPresentFlag = -1;
    int MaxLabelLen = 8;
    int MaxAdrConstLen = 8;

private:
    // Everything the construction sets after the base, except LabelRelAdr and RegName.
    void clearTables();

    // --- intake and extraction (defined in src/core/assembler/intake, src/core/assembler/checks)
    // ---
public:
    // Full-width characters in a field, a constant or a string: a note when one is
    // found, its 1-based column as the result, 0 and nothing written otherwise.
    int DetZenKakuMojiShurui(const QString& text, int line, int mode = 0,
                             const QString& where = QString());
    int DetZenKakuMojiKind(const QString& text, int line = 0);
    int DetZenKakuSpace(const QString& text);

    // --- character kinds of fields (defined in src/core/assembler/checks/char_kind.cpp) ---
public:
    // 1 when a character is neither a capital letter nor a digit; 0 for an empty text.
    static int HasNonUpperAlnum(const QString& text);
    // 1 when a character after the leading "#" is not 0-9 or A-F; the first is not looked at.
    static int HasNonHexDigit(const QString& text);
    // An error text (no counter raised) when the text holds a lowercase letter; then 1.
    int CkLowerCase(const QString& text, int line);
    // Constant k of DC entry e of program p holds a bad hexadecimal digit: an error, then 1.
    int CkHexDigitMsg(const QString& text, int p, int e, int k);

    // --- notes on likely typing slips (defined in src/core/assembler/checks/typing_slips.cpp) ---
public:
    // A period where a comma was meant: a note naming the period's column in the
    // editor line; the column is the result, 0 when the text holds no period.
    int DetPeriod(const QString& text, int line);
    // The letter O typed for zero: a note, then -11; -99 when a scan stopped at
    // its limit; 0 when nothing was found.
    int CkLetterOhInGR(const QString& text, int line);
    int CkLetterOhInHex(const QString& text, int line);
    int CkLetterOhInDec(const QString& text, int line);

    // --- register operands (defined in src/core/assembler/checks/register_operands.cpp) ---
public:
    // Whether a text begins with a register name: "GR" and a digit 0 to 7.
    static bool BeginsWithRegName(const QString& text);
    // Why operand slot k of a line is no register (first operand, index register).
    void CkReg(int line, int k);
    void CkIndexReg(int line, int k);
    // A warning into list when operand slot 2 is exactly GR8 or GR9 and mode is "Warning".
    int CkGR89(int line, QStringList& list, const QString& mode);
    // Whether slot k, less one trailing comma, is exactly a register name; a
    // missing or needless comma after it is reported on the way.
    bool CkGRxComma(int line, int k, const QString& op);
    bool CkGRxCommaR(int line, int k);
    // Whether slot k is exactly three characters: the r1,r2 form's second register.
    bool IsBareGRxOprnd(int line, int k) const;

    // --- first operands (defined in src/core/assembler/checks/first_operand.cpp) ---
public:
    // The first operand's kind, register or address; each returns the error
    // counter of the whole assembly, which tells an encoder whether to go on.
    int CkOpTypeOprndOne(int line, const QString& op);
    int CkAdrOprndOne(int line, const QString& op, const QString& jn);
    int CkPopGRx(int line, const QString& op);

    // --- per-program pre-pass, field split and memory size (src/core/assembler/intake);
    //     label, program-name and opcode-field checks (src/core/assembler/checks) ---
public:
    static constexpr int kMaxOpcodeLen = 18;

    // START needs a label and END takes none: 0, or 1 after the error.
    int StartEnd(int p, TBasicData* bd);
    // The code rows of program p with the blanks after "=", "=+" and "=-" removed
    // and blank runs before the first "=" made one blank; "=# " is an error.
    void EditLiteralBlanks(int p, TBasicData* bd);
    // Code rows end before their first ';'; DC/DS rows before a ';' that no
    // apostrophe precedes.
    void CutComment(int p, TBasicData* bd);
    // The blank after a sign or comma dropped, string literals kept whole.
    void EditLiteralStr(int p, TBasicData* bd);
    // Row text of line with its string literal opening at index quote: the
    // literal kept, the text after it tidied; an uncounted error text when it
    // is not closed (the literal checks count that finding).
    QString CkLiteralStrClosed(const QString& row, qsizetype quote, int line);

    // The opcode of every row, unknown opcodes of program p and its def line: 0 or 1.
    int CkOpcodeField(int p, TBasicData* bd);
    // Operand slot 0 of the code rows and the END row of program p.
    void SetOprndField(int p, TBasicData* bd);
    // Operand slot 0 cut into the operands 1 to 3 and the rest in slot 4.
    void SplitOprnds(int p);
    // The 35 opcodes, in their fixed order; START and END are not among them.
    static const QStringList& ValidOpcodeList();

    // The words program p needs against the simulated memory: 0, or above 0 after the error.
    int CkMaxMemory(int p);
    int CkMaxMemoryMsg(qint64 words, int line);

    // Labels of program p: -1 after a duplicate, else 0 (other findings only count).
    int CkLabel(int p, const QString& where = QString());
    int CkLabelDouble(int p, const QString& where = QString());
    // The name of program p's START line: 0, or -2, -3, -4 after a violation.
    int CkStartPrgName(int p, const QString& where = QString());
    // Explanations of an unknown opcode field.
    int CkSpaceAfterOp(int line);
    int CkNoOperandComment(int line);
    // NOP, RPUSH or RPOP glued to ';' while the option forbids it: -1, else 0.
    int CkNopSemiColon(int p);

private:
    struct PrgLines {
        int start = 0;
        int def = 0;
        int end = 0;
    };
    // The START, def and END lines of program p; zeros for a number outside the tables.
    PrgLines linesOf(int p) const;
    int ExtractOprnd(int line, int& k, qsizetype& r);
    bool IsRegName(const QString& text) const;

    // --- opcode dispatcher and instruction encoders (defined in src/core/assembler/checks,
    //     src/core/assembler/encoders) ---
public:
    // Hands every code line of program p to the routine of its opcode.
    void OpCk(int p);

    // Operand-less instructions: anything in the operand field is an error.
    int CkOpNoOperand(int line, const QString& oprnd);
    int nop1(int line);
    int ret1(int line);
    int end1(int line);

    // General instructions: each takes its line and returns 0, 1 after its own
    // error, or the error count when its first operand check stopped it.
    int ld1(int i);
    int st1(int i);
    int lad1(int i);
    int adda1(int i);
    int suba1(int i);
    int addl1(int i);
    int subl1(int i);
    int and1(int i);
    int or1(int i);
    int xor1(int i);
    int cpa1(int i);
    int cpl1(int i);
    int sla1(int i);
    int sra1(int i);
    int sll1(int i);
    int srl1(int i);
    int pop1(int i);
    int jmi1(int i);
    int jnz1(int i);
    int jze1(int i);
    int jump1(int i);
    int jpl1(int i);
    int jov1(int i);
    int push1(int i);
    int call1(int i);
    int svc1(int i);

    // The register-to-register form r1,r2.
    int r2(int line);
    int MakeLineText(int line, const QString& op);
    void DspShiftFormatMsg(int line, const QString& op);

    // The address operand in slot k and the index register after it. The
    // comma flag is the object's, not a line's: it carries the comma found
    // after the last address operand to the index-register step.
    int adr_oprnd1(int line, int k);
    void SetCommaEndFlag(int line, int k);
    bool IsCommaEnd(int = 0) const { return CommaEndFlag == 1; }
    bool IsOprndPresent(int line, int k) const { return !GetOprnd(line, k).isEmpty(); }
    int xreg(int line, int k);

    // --- macros, literals and START (defined in src/core/assembler/encoders) ---
public:
    static constexpr int kInOutWords = 12;
    static constexpr int kRpushWords = 14;
    static constexpr int kRpopWords = 7;

    // IN and OUT: the commas after the operands and the word count; the form
    // of operand k (1 or 2); the twelve expansion words with the addresses of
    // the two labels. A basic data of null means pBasicData.
    int CkMacroInOut(int line);
    int CkInOutAdrConst(int line, int k);
    void DspErrorMsgInOutLabel(int line, int k);
    int InOut1(int line, TBasicData* bd = nullptr);
    // RPUSH and RPOP: the no-operand rule and the word count; the expansions.
    int CkMacroR(int line);
    int RpushToMry();
    int RpopToMry();
    // The expansion words of program p's macro lines in line order, as the
    // latest check pass of that program made them: what the loader writes.
    std::vector<int> GetPrgMacroMryVal(int p) const;

    // Literal forms in the source rows of program p's code lines, with the
    // tidy of the text after a literal.
    int CkLiteral(int p, TBasicData* bd);
    void CkLiteralDec(int line, int i, TBasicData* bd);
    void CkLiteralHex(int line, int i, TBasicData* bd);
    void CkLiteralMoziConst(int line, int i, TBasicData* bd);
    void TidyLiteralTail(int line, int i, TBasicData* bd);
    // The literal of operand slot k into the pool; BinCode2 gets its address.
    int HexLitToMry(int line, int k, TBasicData* bd = nullptr);
    int DecLitToMry(int line, int k, TBasicData* bd = nullptr);
    int StrLitToMry(int line, int k, TBasicData* bd = nullptr);

    // START: its word count, and the JUMP to the entry label of slot k.
    void SetStartWordKazu(int line);
    int CkStartAdr(int line, int k, TBasicData* bd = nullptr);

    // The twelve words of each IN or OUT line, kept per line so that every
    // program of a file is loaded with its own expansions.
    std::array<std::array<int, kInOutWords>, kLineSlots> InOutMryVal{};

private:
    void appendMacroWord(int value);
    // The first line of the program under examination, START up to END, whose
    // label is x; -1 when none is.
    int findLabelLineInPrg(const QString& x) const;
    // The load address of the program under examination plus the words of
    // its lines from START up to the given one.
    int labelAdrInPrg(int line, const TBasicData* bd) const;
    // The label of a resolved operand gets its address and one more reference.
    void markLabelRef(int line, int address);
    void storeLiteWord(int line, int value, bool first, TBasicData* bd);

    // --- DC and DS: pre-check, area walk, operands, constants, word counts and
    //     data words (defined in src/core/assembler/encoders) ---
public:
    // Canonical spacing, comments cut and string constants checked over the
    // program's DC/DS area; 1 when a string constant is not closed.
    int CkStrConst(int prg, TBasicData* bd);
    // Blank runs outside quoted constants become one blank, from start on.
    static void CompressBlanks(const QString& text, int start, QString& out);
    // Ends the text at its first semicolon outside quoted constants.
    static void CutCommentOutsideQuotes(QString& text, int start);
    // The DS operand of a line (col: its first character); records DsOprnd.
    int CkDS(int line, int col, TBasicData* bd);
    // The first line of the program's DC/DS area, from the raw rows.
    int FindDefLine(int prg, TBasicData* bd);
    // Hands every DC and DS line of the area to its operand check.
    int CkDCDS(int prg, TBasicData* bd);
    // Rewrites, splits and checks the operand of one DC line into a DC entry.
    int SetOperandDc(int prg, int line, int col, TBasicData* bd);
    int CkDcOprnd(int prg, int e);
    int CkDcHex(int prg, int e, int k);
    int CkDcDec(int e, int k);
    int adrs(int prg, int e, int k);
    int CkDcMoziConst(int e, int k);
    // Word counts of the area and the per-program limits (-49, -44).
    int DcdsWordKazu(int prg, TBasicData* bd);
    int dc_word_kazu(int line);
    void ResetDcPerPrg();
    void ClearDcMryVal();
    void ClearLiteMryVal();
    // The program's DC/DS data words into DC_MryVal, in line order.
    int dcds_memory_in(int prg);
    int dc_memory_in(int line, int prg);
    int hexdc_memory_in(int e, int k);
    void decdc_memory_in(int e, int k);
    int strdc_memory_in(int e, int k);
    // Constant k of DC entry e; empty outside the table.
    const QString& GetDcConstant(int e, int k) const;

private:
    // Appends one word at the DC/DS index and counts it.
    void storeDcWord(int value);

    // --- address pass and address constants (defined in src/core/assembler/operands);
    //     references between programs (defined in src/core/assembler/checks) ---
public:
    // Hands every code line of program p with an address word, a macro expansion
    // or a START entry to its check; 1 for an opcode and word count it does not
    // know, else 0. A basic data of null means pBasicData.
    int AdrCkByOpcode(int p, TBasicData* bd = nullptr);
    // The address constant of a general instruction in slot k, and of CALL in
    // slot 1, resolved into BinCode2: 0, or 1 after a finding that ends the check.
    // Labels are looked up in the given index, else found by a walk.
    int AdrCkGeneOp(int line, int k, TBasicData* bd = nullptr,
                    const adrref::LabelIndex* labels = nullptr);
    int AdrCkCALL(int p, int line, int k, TBasicData* bd = nullptr);
    // A label-like constant of slot k must be a label of program p: 0, or -1 after the error.
    int CkAdrConstSamePrg(int p, int line, int k, TBasicData* bd = nullptr,
                          const adrref::LabelIndex* labels = nullptr);
    // The LAD constants of every program, settled once the load addresses are
    // known: 0, or -1 at the first that names no own label and no program.
    int CkUndefAdrConstOfLAD(const QString& where = QString());
    int CkUndefAdrConstOfLADLine(int p, int line, int k, const QString& where = QString());
    // BinCode2 of line gets the address of labelLine counted in the program under examination.
    int CalcLabelAdr(int line, int labelLine, TBasicData* bd = nullptr);
    // BinCode2 of line gets the value of the "#" constant in slot k.
    int HexAdrConstToMry(int line, int k);
    // Program n's code lines whose first operand names another program: 0.
    int DetUnLinkedPrg(int n);

    // --- label addresses and program entries (defined in src/core/assembler/pipeline) ---
public:
    // Offsets of program p's labels from its START line; the count of labelled lines.
    int SetLabelRelAdr(int p);
    // Absolute addresses of program p's labels from its load address; 1 + labels handled.
    int SetLabelAbAdr(int p);
    // The start address of the program that operand slot k of a line names, which also
    // becomes the line's second word and raises that program's references; INT_MAX
    // (nothing changed) when the operand names no program of the file.
    int GetPrgEntryAdrOfOprnd(int line, int k);
    int GetCallTargetAdr(int line);
};

extern CorrectScode* pCorrectScode;
