// Facts about the computer for the system information window: language, names and more.
#pragma once

#include <QString>
#include <optional>

// Facts about the computer, as the system information window shows them.

// Language identifiers by their usual numbers
// (1041 Japanese, 1033 English), taken from the locale environment.
int systemDefaultLangID();
int userDefaultLangID();
// A locale name such as "ja_JP.UTF-8" as a language identifier; 1033 when unknown.
int langIDFromLocaleName(const QString& name);
// The user interface language from LC_ALL, LC_MESSAGES and LANG: "ja..." is Japanese.
bool isJapaneseLocale();

QString computerName();
// Empty when it cannot be read.
QString userName();
int numberOfProcessors();
// The processor architecture by its usual code
// (0 x86, 5 ARM, 6 IA64, 9 x64, 12 ARM64, 65535 unknown).
int cpuArchitectureCode();

struct WindowsVersion {
    int major = 0;
    int minor = 0;
    int servicePack = 0;
};
// The running system's Windows version; none on this platform.
std::optional<WindowsVersion> windowsVersion();
