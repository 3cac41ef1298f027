// The assembler options' defaults, the program-number check, and the version and notice texts.
#include "foundation/asm_setting.h"
#include "foundation/singleton.h"

#include "foundation/tool_vcl.h"

using namespace Qt::StringLiterals;

// Both pointers are set by the constructors of the static instances below.
AsmSetting* pAsmSetting = nullptr;
VersionText* pVersionText = nullptr;

namespace {
AsmSetting AsmSet;
VersionText VerText;
} // namespace

AsmSetting::AsmSetting()
{
    registerInstance(pAsmSetting, this);
}

// Program numbers from 0 to PrgKazu − 1 pass unchanged. For example, with PrgKazu 3, n = 2 gives
// 2, while n = 3 and n = −1 give 0. With PrgKazu 0 every number gives 0.
int AsmSetting::CkPrgNr(int n, const QString&) const
{
    return n >= 0 && n < PrgKazu ? n : 0;
}

VersionText::VersionText()
{
    registerInstance(pVersionText, this);
}

void VersionText::AddMsg_SpecOfCASL2(QStringList& list)
{
    // The note is appended only while OnceCounter is 0. Reset sets it back to 0.
    if (OnceCounter > 0)
        return;
    ++OnceCounter;
    // The note follows the language of the user interface, not that of the assembler.
    list.append(u"--------------------------"_s);
    if (pToolVcl->IsEnglish()) {
        list.append({
            u"According to Spec. of CASL2 2.1 (4), An op code which does not take any operand must be "_s,
            u"immediately followed by one or more spaces.  This rule is applied to"_s,
            u"a group of op code with no operand: RET, RPUSH, RPOP, NOP, START, END."_s,
            u"You can change the assembler setting.  (Recommented)"_s,
            u"To configure the assembler not to treat this as an error,"_s,
            u"go to the menu bar and select \"Assembler\" → \"Assembler Settings\"."_s,
            u"Then, Uncheck the checkbox number 5.  (Recommented)"_s,
            u"This is one of the custom specifications for CASL2 tha are independently defined by CASL2 Vorkenta."_s,
        });
    } else {
        list.append({
            u"CASL2 の仕様：　(言語の仕様 ２．１の（４）) によると"_s,
            u"オペランドをとらない命令(RET, NOP, RPUSH, RPOP,START, END) の直後の右には空白を置くことになっている。"_s,
            u"アセンブラの設定を変更できます。（推奨） メニューバーの「アセンブラ」--> 「アセンブラの設定」"_s,
            u"--> 5. の項目にチェックマークを外すとエラーとして処理しないように変更できます。"_s,
            u"これは CASL2 Vorkenta の独自仕様です。（推奨）"_s,
            u"CASL2 の学習に支障はありません。"_s,
        });
    }
}
