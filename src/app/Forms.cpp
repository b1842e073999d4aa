#include "app/Forms.h"

#include "app/TForm1.h"
#include "editor/TForm3.h"
#include "launch/TForm10.h"
#include "launch/TForm2.h"
#include "launch/TForm4.h"
#include "project/TForm16.h"
#include "scriptassist/TForm13.h"
#include "scriptassist/TForm15.h"
#include "scriptassist/TForm7.h"
#include "scriptassist/TForm8.h"
#include "scriptassist/TForm9.h"
#include "tagassist/TForm11.h"
#include "tagassist/TForm12.h"
#include "tagassist/TForm14.h"
#include "tools/TForm5.h"
#include "tools/TForm6.h"

TForm1* Form1 = nullptr;
TForm2* Form2 = nullptr;
TForm3* Form3 = nullptr;
TForm4* Form4 = nullptr;
TForm5* Form5 = nullptr;
TForm6* Form6 = nullptr;
TForm7* Form7 = nullptr;
TForm8* Form8 = nullptr;
TForm9* Form9 = nullptr;
TForm10* Form10 = nullptr;
TForm11* Form11 = nullptr;
TForm12* Form12 = nullptr;
TForm13* Form13 = nullptr;
TForm14* Form14 = nullptr;
TForm15* Form15 = nullptr;
TForm16* Form16 = nullptr;

void CreateForms(const QString& settingsFile) {
    Form1 = new TForm1;
    if (!settingsFile.isEmpty()) {
        Form1->RestoreSettings(settingsFile);
    }
    Form1->FormCreate();
    // The other windows belong to the main window, so they stay on top of
    // it and go with it; they are top-level windows all the same.
    Form2 = new TForm2(*Form1, Form1);
    Form3 = new TForm3(*Form1, Form1);
    Form4 = new TForm4(Form1);
    Form5 = new TForm5(Form1);
    Form6 = new TForm6(Form1);
    Form8 = new TForm8(Form1);
    Form9 = new TForm9(Form1);
    Form10 = new TForm10(*Form1, Form1);
    Form11 = new TForm11(*Form1, Form1);
    Form12 = new TForm12(Form1);
    Form13 = new TForm13(Form1);
    Form14 = new TForm14(Form1);
    Form11->setDialogs(Form12, Form14);
    Form15 = new TForm15(Form1);
    Form7 = new TForm7(*Form1, *Form8, *Form9, *Form13, *Form15, Form1);
    Form16 = new TForm16(*Form1, Form1);
    Form1->ConnectWindows({Form2, Form3, Form4, Form5, Form6, Form7, Form10, Form11, Form16});

    // First places of the tool windows: along the right edge of the main
    // window, under its tool bars; the project and notes windows centred.
    auto alongRightEdge = [](int top) {
        return [top](const QWidget& w) {
            QRect r = Form1->geometry();
            return QPoint(qMax(r.left(), r.right() - w.width() - 24), r.top() + top);
        };
    };
    PlaceWhenFirstShown(Form11, alongRightEdge(130));
    PlaceWhenFirstShown(Form3, alongRightEdge(230));
    PlaceWhenFirstShown(Form7, alongRightEdge(230));
    PlaceWhenFirstShown(Form16, CentredOnScreen);
    PlaceWhenFirstShown(Form4, CentredOnScreen);
}

void DestroyForms() {
    delete Form1;  // owns the others
    Form1 = nullptr;
    Form2 = nullptr;
    Form3 = nullptr;
    Form4 = nullptr;
    Form5 = nullptr;
    Form6 = nullptr;
    Form7 = nullptr;
    Form8 = nullptr;
    Form9 = nullptr;
    Form10 = nullptr;
    Form11 = nullptr;
    Form12 = nullptr;
    Form13 = nullptr;
    Form14 = nullptr;
    Form15 = nullptr;
    Form16 = nullptr;
}
