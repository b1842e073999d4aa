#pragma once
// Every window of the program is created once at start-up, in this order,
// and lives until the program ends; windows are only shown and hidden.

#include <QString>

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class TForm10;
class TForm11;
class TForm12;
class TForm13;
class TForm14;
class TForm15;
class TForm16;

extern TForm1* Form1;
extern TForm2* Form2;
extern TForm3* Form3;
extern TForm4* Form4;
extern TForm5* Form5;
extern TForm6* Form6;
extern TForm7* Form7;
extern TForm8* Form8;
extern TForm9* Form9;
extern TForm10* Form10;
extern TForm11* Form11;
extern TForm12* Form12;
extern TForm13* Form13;
extern TForm14* Form14;
extern TForm15* Form15;
extern TForm16* Form16;

// Creates Form1 … Form16 in the order above. Form1's FormCreate runs before
// Form2 is created. Nothing is shown. With a settings file, the settings are
// read from it before FormCreate and written back at the close.
void CreateForms(const QString& settingsFile = QString());
// Destroys every window (end of the program, or of a test).
void DestroyForms();
