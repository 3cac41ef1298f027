// The recent-file drop-down menu of the open button and the paths behind its items.
#pragma once

#include "foundation/tool_vcl.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class MemIniFile;
class QAction;
class QObject;
class SourceFiles;

// The drop-down menu of the open button holds this many items.
inline constexpr int DropDownMenuItemCount = 15;

// The drop-down items and the path slots behind them. A click opens the
// path in the slot of its item, not the caption.
struct RecentFileMenu {
    // DropDownMenuItem0 to DropDownMenuItem14; items past the fifteenth are
    // ignored, null ones skipped.
    std::vector<QAction*> items;
    // Slot i holds the path of item i; none when null.
    std::array<QString, 20>* paths = pToolVcl ? &pToolVcl->RecentFileNameW : nullptr;

    int count() const;
    // Null outside the items.
    QAction* item(int index) const;
    // The item's number, -1 when sender is none of the items.
    int indexOf(const QObject* sender) const;
};

// Captions show the path unchanged: an "&" is no accelerator.
void setDropDownCaption(QAction* item, const QString& text);
QString dropDownCaption(const QAction* item);

// Puts path at the head of the stored list (section OpenMenuItems), shows
// the list in the items and slots, and writes it back with Last and
// OpenMenu2 RecentMaxFileKazu. maxItemNr is the controller's limit.
void ReadWriteRecentFileAtIniFile(RecentFileMenu& menu, const QString& path, int maxItemNr);

// The paths of the items the menu shows, in its order.
QStringList recentFilePaths(const RecentFileMenu& menu);

// Takes item index off the menu, the slots and the stored list.
void RemoveRecentFile(RecentFileMenu& menu, int index);

// The controller's side of opening a drop-down item. Every member but menu
// and files may stay empty: an empty step is skipped, an empty question goes on.
struct RecentFileOpen {
    RecentFileMenu* menu = nullptr;
    SourceFiles* files = nullptr;
    std::function<int()> maxItemNr;           // 9 when empty
    std::function<int()> langFlag;            // the controller's: 0 Japanese
    std::function<int()> queryKExitIfRunning; // 0 go on, -1 stop
    // true: AtWork 7 and RunMode 9 (file operation); false: both 1.
    std::function<void(bool)> setFileWork;
    std::function<void(const QString&)> setLastFileName; // the controller's last-file name
    // After a load: editor panel widened back, MsgWarnPanel closed,
    // MsgErrorStrGrid and MsgStrGrid emptied, break point removed, memory
    // selection parked, BusyState 29.
    std::function<void()> resetAfterLoad;

    // The window's steps around the open.
    std::function<bool()> runAutoStepEnabled; // RunAutoStepToolButton enabled; true when empty
    std::function<void()> focusEditor;
    std::function<void(const QString&, const QString&)> dspTitleCasl2; // TMainForm::DspTitleCasl2
    std::function<void(const QString&)> setStatusPath;                  // StatusBar1 panel 2
    std::function<void(const QString&)> setStateLabel;                  // StateLabel caption
    // MsgStrGrid emptied and the break point removed.
    std::function<void()> clearMessages;
};

// Before another file is opened: while a run is going on, asks whether to end it. Yes runs
// kExit (the forced end) and gives 0, No gives -1; without a run nothing is asked and the
// answer is 0. lang is the controller's language, 1 English.
int QueryKExitIfRunning(bool running, int lang, const std::function<void()>& kExit);

// Opens the file of the drop-down item that sent the click, its lines
// without trailing blanks. The path when loaded, else an empty text; an item
// whose file is gone is removed with a message.
QString PopupOpenMenuItemClick(QObject* sender, RecentFileOpen& open);

// The click handler of the fifteen items. While a run holds the editor it does nothing (the
// automatic-step button is off then), before the save question; should a load come through
// all the same, the door of the load (refuseLoadDuringRun) refuses it.
void DropDownMenuItemClick(QObject* sender, RecentFileOpen& open);

// Captions for the drop-down items from section DropDownMenuItem, kept as
// entries that nothing reads.
class RecentFileList {
public:
    struct Entry {
        QString text;
        int value = 0; // the item's number
    };

    explicit RecentFileList(int langFlag);

    void LoadDropDownMenuItems(const MemIniFile& ini, RecentFileMenu& menu);

    int langFlag() const { return langFlag_; }
    const QList<Entry>& entries() const { return entries_; }

private:
    int langFlag_;
    QList<Entry> entries_;
};

// Made by the main window at its creation, before the controller, and
// cleared when the window closes.
extern RecentFileList* pRecentFileList;
