// The three About boxes and the link label some of their texts are shown in.
#pragma once

#include <QDialog>
#include <QLabel>
#include <functional>

class QFrame;
class QPushButton;

// A label that reports the pointer entering and leaving it and a click on it.
class LinkLabel : public QLabel {
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);
    std::function<void()> onEnter;
    std::function<void()> onLeave;
    std::function<void()> onClick;
    std::function<void()> onDblClick;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// The three About boxes. Each lives for one showing, shows the program's icon, name, version
// and copyright texts, and some of its labels open the support page through the desktop's
// opener (platform/url_opener.h); the labels that would mail the maker open it as well.

// The first box of Help > About, in the main window's language.
class TAboutBox1 : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox1(QWidget* parent = nullptr);

    QFrame* Panel1 = nullptr;
    LinkLabel* ProgramIcon = nullptr;
    QLabel* ProductNameLabel = nullptr;
    QLabel* VorkentaLabel = nullptr;
    LinkLabel* VersionLabel = nullptr;
    QLabel* CopyrightLabel = nullptr;
    LinkLabel* AuthorLabel = nullptr;
    QLabel* NationLabel = nullptr;
    QPushButton* OKButton = nullptr;

    // The first Windows class the running system belongs to; empty when none.
    static QString DspWindowsVersion();

public slots:
    void FormShow();
    void OKButtonClick();
    void VersionLabelMouseEnter();
    void VersionLabelMouseLeave();
    void VersionLabelClick();
    void AuthorLabelMouseEnter();
    void AuthorLabelMouseLeave();
    void AuthorLabelClick();
    void OnProgramIconDblClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int langFlag_ = 0;
};

// The second box of Help > About, in the assembler's language.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductNameLabel = nullptr;
    LinkLabel* LabelVorkenta = nullptr;
    QLabel* VersionLabel = nullptr;
    LinkLabel* CopyrightLabel = nullptr;
    QLabel* AtPlaceLable = nullptr;
    QLabel* AuthorLabel = nullptr;
    QPushButton* OKButton = nullptr;

public slots:
    void OnFormShow();
    void OKButtonClick();
    void OnLabelVorkentaClick();
    void OnCopyrightLabelClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int langFlag_ = 0;
};

// The box of the hidden "AboutBox in Gobal Area" item.
class TAboutBoxGA : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBoxGA(QWidget* parent = nullptr);

    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* VersionLabel = nullptr;
    QLabel* CopyrightLabel = nullptr;
    QLabel* Comments = nullptr;
    LinkLabel* AuthorLabel = nullptr;
    QPushButton* OKButton = nullptr;

public slots:
    void OnShowForm();
    void AuthorLabelClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int langFlag_ = 0;
};
