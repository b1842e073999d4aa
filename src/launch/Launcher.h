#pragma once
// Starting the browser and the file manager, "Go Online!", the browser path
// dialog, help (F1 anywhere, the contents) and the About window. Works
// through the shell; the main window builds the controls and hands them over.

#include <QObject>

#include "platform/Controls.h"
#include "shell/Shell.h"

class QAction;
class TForm2;
class TForm10;

// The controls of the tool bar, the foot panel of "HTML Tools" and the menu
// items that start programs or show help.
struct LaunchControls {
    TSpeedButton* startbrowserbutton = nullptr;
    TSpeedButton* winexplorerbutton = nullptr;
    TSpeedButton* Hinweisbutton = nullptr;  // toggle for the notes window
    TSpeedButton* SpeedButton6 = nullptr;   // "Go Online!"
    TComboBox* ComboBox1 = nullptr;         // address prompt
    QAction* Browserpfad1 = nullptr;
    QAction* Inhalt1 = nullptr;  // "&Schnellübersicht..."
    QAction* Inhalt2 = nullptr;  // "&Inhalt"
    QAction* Info1 = nullptr;
};

class Launcher : public QObject {
    Q_OBJECT
  public:
    // c lives as long as this object. Connects the controls to their
    // handlers; the browser buttons follow whether a browser is known.
    Launcher(Shell& shell, LaunchControls& c, TForm2& about, TForm10& browserDialog);

    bool LaunchBrowser(const QString& argument, int maxLength = 250);
    void startbrowserbuttonClick();
    void winexplorerbuttonClick();
    void SpeedButton6Click();
    void Browserpfad1Click();
    void Inhalt2Click();
    void Info1Click();

  private:
    Shell& shell_;
    LaunchControls& c_;
    TForm2& about_;
    TForm10& browserDialog_;
};
