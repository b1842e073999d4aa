#pragma once
#include <QDialog>

#include "platform/Controls.h"
#include "platform/Platform.h"

// "URL-Assistent": puts an address together from a scheme, a server, a port,
// a file and an anchor and shows it while the user types. Its fields and the
// URL history last for the run.
class TForm12 : public TLazyWindow<QDialog> {
    Q_OBJECT
  public:
    explicit TForm12(QWidget* parent = nullptr);

    // Selects "http://", sets the URL field to "http://" and shows the
    // window modally; the URL when it was closed with OK.
    std::optional<QString> Execute();
    // Writes the address of the fields into the URL field.
    void BuildUrl();

    TListBox* ListBox1 = nullptr;  // scheme
    TLabel* Label2 = nullptr;
    TEdit* Edit2 = nullptr;  // server
    TLabel* Label3 = nullptr;
    TEdit* Edit3 = nullptr;                // port
    TEdit* Edit4 = nullptr;                // file
    TSpeedButton* SpeedButton1 = nullptr;  // browse for the file
    TEdit* Edit5 = nullptr;                // anchor
    TComboBox* ComboBox1 = nullptr;        // the URL; its items are the history
    TButton* Button1 = nullptr;            // "&OK"
    TButton* Button2 = nullptr;            // "&Abbruch"

    // A scheme picked with the mouse (on release over the list).
    void ListBox1MouseUp();
    void SpeedButton1Click();
    void Button1Click();

  protected:
    void BuildControls() override;

  private:
    FileDialogRequest OpenDialog1;
};
