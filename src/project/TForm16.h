#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <exception>

#include "platform/Controls.h"
#include "platform/Platform.h"
#include "shell/Shell.h"

// "Projektverwaltung": the project window, a tool window on top. It holds
// the project: the file list, the notes, the project file's path and the
// running size total; the project's status lives in the main-window state
// and Label2 shows it. Apart from Label2 the controls are built on first
// show; every operation builds them first.
class TForm16 : public TLazyWindow<QWidget> {
    Q_OBJECT
  public:
    TForm16(Shell& shell, QWidget* parent);
    void setVisible(bool visible) override;
    bool FormCloseQuery();

    // --- the project -----------------------------------------------------------------
    void FormCreate();
    void SpeedButton3Click();  // open
    void SpeedButton6Click();  // save
    void SpeedButton4Click();  // save as
    void SpeedButton5Click();  // new
    void SpeedButton8Click();  // delete
    void SpeedButton1Click();  // add a file
    void SpeedButton2Click();  // remove the selected entry
    void SpeedButton7Click();  // the selected file in the browser
    void ListBox1Click();
    void ListBox1DblClick();  // the selected file into the editor

    void ClearProject();
    // Adds (or subtracts) the size of the file path to the total and shows
    // the size lines; a missing file changes nothing. Throws FileError when
    // the file exists but cannot be opened.
    void AdjustProjectSize(const QString& path, bool adding);
    void UpdateFileButtons();
    // Whether an entry equals path, the letters a to z compared without case.
    bool IsInProject(const QString& path) const;

    // The entries of the file list, in order.
    QStringList Entries();
    // The notes as the notes file holds them: lines separated by CR LF.
    QString NotesText();

    QString ProjectPath;            // empty: the project has no file
    std::int64_t ProjectBytes = 0;  // running total of the listed files' sizes

    FileDialogRequest OpenDialog1;
    FileDialogRequest SaveDialog1;

    TLabel* Label2;  // project status: "-", "Gespeichert" or "Geändert"

    TSpeedButton* SpeedButton3 = nullptr;  // "Projekt öffnen"
    TSpeedButton* SpeedButton4 = nullptr;  // "Projektdatei speichern unter"
    TSpeedButton* SpeedButton6 = nullptr;  // "Projektdatei speichern"
    TSpeedButton* SpeedButton8 = nullptr;  // "Projekt löschen"
    TSpeedButton* SpeedButton5 = nullptr;  // "Neues Projekt anlegen"
    TSpeedButton* SpeedButton1 = nullptr;  // "Datei dem Projekt hinzufügen"
    TSpeedButton* SpeedButton2 = nullptr;  // "Datei aus dem Projekt entfernen"
    TSpeedButton* SpeedButton7 = nullptr;  // "Datei mit Browser betrachten"
    TPageControl* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;  // "Projekt-Dateien"
    QWidget* TabSheet2 = nullptr;  // "Projekt-Infos"
    QWidget* TabSheet3 = nullptr;  // "Projekt-Status"
    TListBox* ListBox1 = nullptr;
    TMemo* Memo1 = nullptr;
    TLabel* Label3 = nullptr;    // name
    TLabel* Label6 = nullptr;    // place
    TLabel* Label1 = nullptr;    // number of entries
    TLabel* Label7 = nullptr;    // bytes
    TLabel* Label9 = nullptr;    // KB
    TLabel* Label8 = nullptr;    // MB
    TButton* Button1 = nullptr;  // "&Verstecken"

    static QString CaptionFor(const QString& name);

  protected:
    void BuildControls() override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void setStatus(core::ProjectStatus status);
    // Adds the file's size to (or subtracts it from) the total without
    // showing it; false when there is no such file.
    bool countFile(const QString& path, bool adding);
    void ShowProjectSize();
    void ResetSizeLines();
    // Name and place of the project file path.
    void ShowNameAndPlace(const QString& path);
    void WriteProject();
    int SelectedIndex() const;
    void ClearSelection();
    void ShowError(const std::exception& e);

    Shell& shell_;
};
