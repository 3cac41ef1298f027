// The system version and processor texts of the computer's description, and a character tool.
#pragma once

#include <QString>
#include <memory>
#include <string>

struct WindowsVersion;

// The texts of the computer's description; settings/system_ini.h writes it to
// the settings file for the About command.
class SysInfo {
public:
    SysInfo();

    // The first version test the running system passes; empty when none does.
    static QString WinVersionText();
    static QString WinVersionText(const WindowsVersion& version);
    static QString CpuArchName(int code);
};

extern SysInfo* pSysInf;

// A character tool the controller owns; nothing fills its buffers.
class MoziTool {
public:
    std::unique_ptr<char[]> MbCharH;
    std::unique_ptr<char16_t[]> WCharH;
    std::string FirstText;
    std::string SecondText;
};
