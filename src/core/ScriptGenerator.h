#pragma once
// The JavaScript assistant's generator: one form element, a status-bar
// assignment, a dialog call or a script snippet, as the lines written into
// the editor and the caret's back count.
//
// Field texts are Windows-1252 bytes, taken exactly as typed: nothing is
// trimmed, checked or escaped; an empty field gives an empty attribute
// value. Event attributes ( onBlur="..." and the like) are written only for
// non-empty fields.
//
//   elementLine(page, fields)   the one line of the element (start tag with
//                               ">", and the radio or check box text); empty
//                               for the snippet page
//   optionLines(v, s, t)        one "<OPTION ..." line per value line
//   compose(page, fields, tags) every line in order, framed by the script
//                               lines when tags is set, and the back count
//   joinLines(lines)            each line followed by CR LF

#include <string>
#include <vector>

namespace core::script {

enum class Page {
    Form,
    Text,
    Textarea,
    Select,
    Password,
    Radiobutton,
    Checkbox,
    Button,
    Submit,
    Reset,
    Hidden,
    Statusbar,
    Dialogs,
    Snippets,
};

using Lines = std::vector<std::string>;

struct FormFields {
    std::string name, target, action, method, enctype, onSubmit;
};
struct TextFields {
    std::string name, value, size, onBlur, onChange, onFocus, onSelect;
};
struct TextareaFields {
    std::string name, rows, cols, wrap, onBlur, onChange, onFocus, onSelect;
    Lines text;  // the default text, line by line
};
struct SelectFields {
    std::string name, size;
    bool multiple = false;
    std::string onBlur, onChange, onFocus;
    Lines values, selected, texts;  // the three columns of the entries
};
struct PasswordFields {
    std::string name, value, size;
};
// A radio button or a check box.
struct ChoiceFields {
    std::string name, value;
    bool checked = false;
    std::string onClick, text;
};
// A button, a submit or a reset button.
struct ButtonFields {
    std::string name, value, onClick;
};
struct HiddenFields {
    std::string name, value;
};
struct DialogFields {
    std::string kind;  // "Alert", "Confirm" or "Prompt"
    std::string text;
};

struct Fields {
    FormFields form;
    TextFields text;
    TextareaFields textarea;
    SelectFields select;
    PasswordFields password;
    ChoiceFields radio, checkbox;
    ButtonFields button, submit, reset;
    HiddenFields hidden;
    std::string status;
    DialogFields dialog;
    Lines snippet;
};

inline constexpr const char* kScriptStart = "<SCRIPT Language=\"JavaScript\">";
inline constexpr const char* kScriptEnd = "</SCRIPT>";

std::string elementLine(Page page, const Fields& f);
Lines optionLines(const Lines& values, const Lines& selected, const Lines& texts);

struct Output {
    Lines lines;
    int backCount = 0;  // characters back from the end; a line break counts two
};
Output compose(Page page, const Fields& f, bool scriptTags);

// The back count of a page: 9 on the Form page (the caret at the start of
// the "</FORM>" line), else 0.
int backCount(Page page);

std::string joinLines(const Lines& lines);

}  // namespace core::script
