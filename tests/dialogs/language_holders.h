// A helper that makes the language holders the dialogs read and puts them back afterwards.
#pragma once

#include "foundation/asm_setting.h"
#include "foundation/tool_vcl.h"

// The language holders the dialogs read, made when no window made them, and
// put back as they were when the test ends.
class LanguageHolders {
public:
    LanguageHolders() : savedTool_(pToolVcl->IsEnglish()), savedAsm_(pAsmSetting->IsEnglish()) {}
    ~LanguageHolders()
    {
        pToolVcl->SetEnglish(savedTool_);
        pAsmSetting->SetEnglish(savedAsm_);
    }
    void set(int english)
    {
        pToolVcl->SetEnglish(english);
        pAsmSetting->SetEnglish(english);
    }

private:
    CToolVcl tool_;
    AsmSetting setting_;
    int savedTool_;
    int savedAsm_;
};
