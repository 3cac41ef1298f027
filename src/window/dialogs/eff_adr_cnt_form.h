// The tool window that shows the effective address of the instruction at PR and its word.
#pragma once

#include <QString>
#include <QWidget>

class QGroupBox;
class QLabel;
class QStatusBar;

// The small tool window beside the main window that shows the effective
// address of the instruction at PR and the word stored there. One window
// serves the program's whole life; closing it only hides it.
class TEffAdrCntForm : public QWidget {
    Q_OBJECT
public:
    explicit TEffAdrCntForm(QWidget* mainWindow);

    void SetLang(int lang) { lang_ = lang; }
    int GetLang() const { return lang_; }
    // Captions, hints and the placeholder values of the language.
    void ApplyLanguage(int lang);
    // Its designed place, or centred on the main window when the settings
    // file names a position.
    void LoadPosition();

    QStatusBar* StatusBar1 = nullptr;
    QGroupBox* EffAdrGroupBox = nullptr;
    QLabel* HexLabel = nullptr;
    QLabel* DecLabel = nullptr;
    QLabel* UDecLabel = nullptr;
    QLabel* SDecLabel = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* HexValLabel = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* UDecValLabel = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* SDecValLabel = nullptr;
    QLabel* ByLabelAdrLabel = nullptr;
    QGroupBox* CntAtEffAdrGroupBox = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* HexValLabel2 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* UDecValLabel2 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* SDecValLabel2 = nullptr;
    QLabel* MojiValLabel2 = nullptr;
    QLabel* BinValLabel2 = nullptr;

    static constexpr int kDesignLeft = 354;
    static constexpr int kDesignTop = 99;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void FormCreate();
    // Re-captions after a language switch that no show command followed.
    void FormPaint();
    QWidget* mainWindow_ = nullptr;
    int lang_ = 0;
};

extern TEffAdrCntForm* EffAdrCntForm;

// The window's value texts; each writes the labels whether or not the window is shown.
void DspEffAdr(int address);
void DspEffAdrCnt(int value);
void ClearEffAdrDsp();
// The signed text of a word: "+ 5", " 0", " -1".
QString SignedEffText(int word);
// A printable ASCII word between apostrophes ("'''" for the apostrophe), else two blanks.
QString ToQuotedChar(int value);
