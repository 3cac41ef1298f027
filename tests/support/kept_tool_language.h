// A helper that puts the shared tool language back as it was before a window changed it.
#pragma once

#include "foundation/tool_vcl.h"

// Puts the language of the shared CToolVcl back as it was before anything made with it, such
// as a main window, changed it. Derive from it before the classes that change it.
class KeptToolLanguage {
public:
    KeptToolLanguage() : saved_(pToolVcl->IsEnglish()) {}
    ~KeptToolLanguage() { pToolVcl->SetEnglish(saved_); }
    KeptToolLanguage(const KeptToolLanguage&) = delete;
    KeptToolLanguage& operator=(const KeptToolLanguage&) = delete;

private:
    int saved_;
};
