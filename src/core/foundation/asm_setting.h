// The assembler's options and assembly-wide facts, and the version texts of the About boxes.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// The one record of assembler options and assembly-wide facts.
class AsmSetting {
public:
    AsmSetting();

    void SetEnglish(int flag) { EnglishFlag = flag != 0 ? 1 : 0; }
    int IsEnglish() const { return EnglishFlag; }

    int GetPrgKazu() const { return PrgKazu; }
    void SetPrgKazu(int n) { PrgKazu = n; }

    // Lines shown of each limited message list; 51 or more shows all.
    int GetMaxNoRefLabelWarnKazu() const { return MaxNoRefLabelWarnKazu; }
    void SetMaxNoRefLabelWarnKazu(int n) { MaxNoRefLabelWarnKazu = n; }

    uint8_t GetGR1SpaceCommaErrorFlag() const { return bGR1SpaceCommaErrorFlag; }
    void SetGR1SpaceCommaErrorFlag(int flag) { bGR1SpaceCommaErrorFlag = lowByte(flag); }
    uint8_t GetNoFreeLineDCDS_Flag() const { return bNoFreeLineDCDS_Flag; }
    void SetNoFreeLineDCDS_Flag(int flag) { bNoFreeLineDCDS_Flag = lowByte(flag); }
    uint8_t GetCommentSemiColonFlag() const { return bCommentSemiColonFlag; }
    void SetCommentSemiColonFlag(int flag) { bCommentSemiColonFlag = lowByte(flag); }
    uint8_t GetCompactAssembleFlag() const { return bCompactAssembleFlag; }
    void SetCompactAssembleFlag(int flag) { bCompactAssembleFlag = lowByte(flag); }
    uint8_t GetRetSemiColonErrorFlag() const { return bRetSemiColonErrorFlag; }
    void SetRetSemiColonErrorFlag(int flag) { bRetSemiColonErrorFlag = lowByte(flag); }

    // A valid program number as given, anything else 0, so that per-program
    // arrays are never indexed outside the programs of the file.
    int CkPrgNr(int n, const QString& where = QString()) const;

    void Reset() {}

    int EnglishFlag = 1;
    int PrgKazu = 0;
    int MaxNoRefLabelWarnKazu = 3;
    uint8_t bGR1SpaceCommaErrorFlag = 0;
    uint8_t bNoFreeLineDCDS_Flag = 1;
    uint8_t bCommentSemiColonFlag = 1;
    uint8_t bCompactAssembleFlag = 0;
    uint8_t bRetSemiColonErrorFlag = 0;

private:
    static uint8_t lowByte(int v) { return static_cast<uint8_t>(v & 0xFF); }
};

extern AsmSetting* pAsmSetting;

// The version and notice texts of the About boxes, and the note on the
// system's own rule about a blank after an operand-less instruction.
class VersionText {
public:
    VersionText();

    QString GetVersion() const { return VersionStr; }
    void SetVersion(const QString& text) { VersionStr = text; }
    QString GetCopyright() const { return NoticeStr; }
    void SetCopyright(const QString& text) { NoticeStr = text; }

    void Reset() { OnceCounter = 0; }
    // Appends the note to the list at most once per assembly.
    void AddMsg_SpecOfCASL2(QStringList& list);

    int OnceCounter = 0;
    QString VersionStr;
    QString NoticeStr;
};

extern VersionText* pVersionText;
