#pragma once
// The main window. Its layout, captions and event bindings come from the form
// definitions: UFmZerbicLinux.ui for the frame (menu, tab control, about
// layout) and one .ui per tab page (TabBytes.ui, TabBits.ui, TabKeypad.ui).
// Every named component is a field of the window through the generated form
// classes, and every event handler is a slot below, bound by name (Events.h).
#include <QFrame>
#include <QMenu>
#include <cstdint>

#include "Events.h"
#include "Forms.h"
#include "TypeTable.h"  // TArrReal
#include "ui_TabBits.h"
#include "ui_TabBytes.h"
#include "ui_TabKeypad.h"
#include "ui_UFmZerbicLinux.h"

class TfmZerbicLinux : public platform::TForm,
                       public Ui::TfmZerbicLinux,
                       public Ui::TabBytes,
                       public Ui::TabBits,
                       public Ui::TabKeypad {
    Q_OBJECT

public:
    explicit TfmZerbicLinux(QWidget* parent = nullptr);

    // The pages' panels and the popup menu, placed by the frame.
    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QFrame* Panel3 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* MenuItem1 = nullptr;

    // S without any occurrence of Ch (UMyLibrary.h).
    static QString RemoveChar(QString S, QChar Ch);

    // --- Memory-bytes tab (TabBytes.cpp) ---
    // Memory images, little-endian: each ...ToByte copies the value's bytes into
    // the first bytes of `bytes` and returns how many; each ByteTo... reads them.
    static uint16_t WordToByte(uint16_t inWord, TArrReal& bytes);
    static uint16_t ByteToWord(TArrReal bytes);
    static int32_t IntegerToByte(int32_t inInteger, TArrReal& bytes);
    static int32_t ByteToInteger(TArrReal bytes);
    static int32_t RealToByte(float inReal, TArrReal& bytes);
    static float ByteToReal(TArrReal bytes);
    static int32_t DoubleToByte(double inReal, TArrReal& bytes);
    static double ByteToDouble(TArrReal bytes);
    // The texts of laResult1_1 and laResult2_1 for the first n bytes.
    static QString LowFirstText(const TArrReal& bytes, int n);
    static QString HighFirstText(const TArrReal& bytes, int n);
    // Reads a byte text of n bytes ("34 12"); false when its layout is wrong.
    // Raises platform::EConvertError for a pair that is not hexadecimal.
    static bool ReadByteText(const QString& text, int n, TArrReal& bytes);
    // Limits on the digits before the exponent (not counting "-", ",", ".").
    static bool ValidSingle(const QString& str);
    static bool ValidDouble(const QString& str);

    // --- Keypad tab (TabKeypad.cpp) ---
    // The base conversion (Zerbic.h), with the result grouped for cbOut while
    // imSpacesOutOn is shown; the window paints but takes no input meanwhile.
    QString Zerbic(int aSrcBase, const QString& aSrcNumStr, int aTrgBase, int aTrgPrecision);
    // Texts of 4 characters or more, grouped for cbIn into la_1 / for cbOut into la_2.
    void InsertMySpacesIn(const QString& str);
    void InsertMySpacesOut(const QString& str);
    // str grouped for cbOut.
    QString InsertMySpaces(const QString& str);

public Q_SLOTS:
    // --- Memory-bytes tab ---
    void sbDecBytesClick(QObject* Sender);
    void sbBytesDecClick(QObject* Sender);
    void cbTypeData1Change(QObject* Sender);
    void edDigit1KeyDown(QObject* Sender, quint16& Key, QChar& KeyChar, Qt::KeyboardModifiers Shift);
    void edBytesKeyDown(QObject* Sender, quint16& Key, QChar& KeyChar, Qt::KeyboardModifiers Shift);

    // --- Bit-pattern tab (TabBits.cpp) ---
    void sbDecBinClick(QObject* Sender);
    void sbBinDecClick(QObject* Sender);
    void cbTypeData2Change(QObject* Sender);
    void edDigit2KeyDown(QObject* Sender, quint16& Key, QChar& KeyChar, Qt::KeyboardModifiers Shift);
    void edBinKeyDown(QObject* Sender, quint16& Key, QChar& KeyChar, Qt::KeyboardModifiers Shift);
    void edBinKeyUp(QObject* Sender, quint16& Key, QChar& KeyChar, Qt::KeyboardModifiers Shift);
    void MenuItem1Click(QObject* Sender);

    // --- Copying results (CopyResults.cpp) ---
    void laResult1_1Click(QObject* Sender);
    void laResult3_1Click(QObject* Sender);
    void laResult1_2Click(QObject* Sender);
    void laResult2_2Click(QObject* Sender);

    // --- Help menu, about panel and links (HelpAbout.cpp) ---
    void N2Click(QObject* Sender);
    void N3Click(QObject* Sender);
    void sbAboutCloseClick(QObject* Sender);
    void laMailClick(QObject* Sender);
    void laSiteClick(QObject* Sender);
    void laMailMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, float X, float Y);
    void laMailMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, float X, float Y);
    void laSiteMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, float X, float Y);
    void laSiteMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, float X, float Y);

    // --- Keypad tab (TabKeypad.cpp) ---
    void la_button_0Click(QObject* Sender);
    void la_button_1Click(QObject* Sender);
    void la_button_2Click(QObject* Sender);
    void la_button_3Click(QObject* Sender);
    void la_button_4Click(QObject* Sender);
    void la_button_5Click(QObject* Sender);
    void la_button_6Click(QObject* Sender);
    void la_button_7Click(QObject* Sender);
    void la_button_8Click(QObject* Sender);
    void la_button_9Click(QObject* Sender);
    void la_button_AClick(QObject* Sender);
    void la_button_BClick(QObject* Sender);
    void la_button_CClick(QObject* Sender);
    void la_button_DClick(QObject* Sender);
    void la_button_EClick(QObject* Sender);
    void la_button_FClick(QObject* Sender);
    void la_button_PointClick(QObject* Sender);
    void la_button_ClearClick(QObject* Sender);
    void im_button_BackSpaceClick(QObject* Sender);
    void imSpacesInOnClick(QObject* Sender);
    void imSpacesInOffClick(QObject* Sender);
    void imSpacesOutOnClick(QObject* Sender);
    void imSpacesOutOffClick(QObject* Sender);
    void cbInChange(QObject* Sender);
    void cbOutChange(QObject* Sender);

private:
    // Keypad: enters one digit key; recomputes la_2 from la_1 and the bases.
    void KeypadDigit(QChar digit);
    void KeypadRecompute();
    // Each tab page sets up its own form inside its panel (Panel1..Panel3).
    void SetupTabBytes();
    void SetupTabBits();
    void SetupTabKeypad();
    void SetupAbout();
};

// The one main window, created by the application object.
extern TfmZerbicLinux* fmZerbicLinux;
