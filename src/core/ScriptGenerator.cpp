/*
 * Turns the fields of one page of the generator into lines of HTML or script. compose drives the
 * work: elementLine supplies the first line by closing the tag that startTag leaves open, then
 * come option or text lines and the closing tag where the page has one, and script lines go around
 * the whole on request. The lines hold no line breaks of their own making; joinLines adds them at
 * the end.
 */
#include "core/ScriptGenerator.h"

namespace core::script {

namespace {

// An event attribute: only for a non-empty field.
void event(std::string& e, const char* literal, const std::string& field) {
    // literal brings the leading space, the attribute name and the opening quote, so only the
    // closing quote is added here: ' onBlur="' with the field "f()" gives ' onBlur="f()"'.
    if (!field.empty()) {
        e += literal;
        e += field;
        e += '"';
    }
}

// Returns the tag without its final '>', so that optional attributes can still be appended;
// elementLine closes it in one place. Name, value and similar attributes are written even when
// empty, while events and flags such as CHECKED appear only when set.
std::string startTag(const Fields& f, Page page) {
    std::string e;
    switch (page) {
        case Page::Form: {
            const FormFields& p = f.form;
            e = "<Form name=\"" + p.name + "\" target=\"" + p.target + "\" action=\"" + p.action +
                "\" method=\"" + p.method + "\" enctype=\"" + p.enctype + "\"";
            event(e, " onSubmit=\"", p.onSubmit);
            break;
        }
        case Page::Text: {
            const TextFields& p = f.text;
            e = "<INPUT TYPE=\"text\" name=\"" + p.name + "\" VALUE=\"" + p.value + "\" SIZE=\"" +
                p.size + "\"";
            event(e, " onBlur=\"", p.onBlur);
            event(e, " onChange=\"", p.onChange);
            event(e, " onFocus=\"", p.onFocus);
            event(e, " onSelect=\"", p.onSelect);
            break;
        }
        case Page::Textarea: {
            const TextareaFields& p = f.textarea;
            e = "<TEXTAREA name=\"" + p.name + "\" ROWS=\"" + p.rows + "\" COLS=\"" + p.cols +
                "\" WRAP=\"" + p.wrap + "\"";
            event(e, " onBlur=\"", p.onBlur);
            event(e, " onChange=\"", p.onChange);
            event(e, " onFocus=\"", p.onFocus);
            event(e, " onSelect=\"", p.onSelect);
            break;
        }
        case Page::Select: {
            const SelectFields& p = f.select;
            e = "<SELECT name=\"" + p.name + "\" SIZE=\"" + p.size + "\"";
            if (p.multiple) {
                e += " MULTIPLE";
            }
            event(e, " onBlur=\"", p.onBlur);
            event(e, " onChange=\"", p.onChange);
            event(e, " onFocus=\"", p.onFocus);
            break;
        }
        case Page::Password: {
            const PasswordFields& p = f.password;
            e = "<INPUT TYPE=\"password\" name=\"" + p.name + "\" VALUE=\"" + p.value +
                "\" SIZE=\"" + p.size + "\"";
            break;
        }
        case Page::Radiobutton:
        case Page::Checkbox: {
            // Both pages write the same tag and differ only in the type word and the set of fields
            // they read.
            const bool radio = page == Page::Radiobutton;
            const ChoiceFields& p = radio ? f.radio : f.checkbox;
            e = std::string("<INPUT TYPE=\"") + (radio ? "radio" : "checkbox") + "\" name=\"" +
                p.name + "\" VALUE=\"" + p.value + "\"";
            if (p.checked) {
                e += " CHECKED";
            }
            event(e, " onClick=\"", p.onClick);
            break;
        }
        case Page::Button:
        case Page::Submit:
        case Page::Reset: {
            // The three buttons share one layout. The type chosen below must follow the same order
            // of tests as the fields, with Reset as the remaining case.
            const ButtonFields& p = page == Page::Button   ? f.button
                                    : page == Page::Submit ? f.submit
                                                           : f.reset;
            const char* type = page == Page::Button   ? "Button"
                               : page == Page::Submit ? "Submit"
                                                      : "reset";
            e = std::string("<INPUT TYPE=\"") + type + "\" name=\"" + p.name + "\" VALUE=\"" +
                p.value + "\"";
            event(e, " onClick=\"", p.onClick);
            break;
        }
        case Page::Hidden:
            e = "<INPUT TYPE=\"hidden\" name=\"" + f.hidden.name + "\" VALUE=\"" + f.hidden.value +
                "\"";
            break;
        case Page::Statusbar:
            e = "window.status=\"" + f.status + "\"";
            break;
        case Page::Dialogs: {
            // kind is compared exactly. An unknown kind leaves call null and the result empty;
            // "Alert" with the text "Hi" gives 'alert ("Hi")'.
            const char* call = f.dialog.kind == "Alert"     ? "alert"
                               : f.dialog.kind == "Confirm" ? "confirm"
                               : f.dialog.kind == "Prompt"  ? "prompt"
                                                            : nullptr;
            if (call != nullptr) {
                e = std::string(call) + " (\"" + f.dialog.text + "\")";
            }
            break;
        }
        // Snippets have no element; compose copies their lines directly.
        case Page::Snippets:
            break;
    }
    return e;
}

}  // namespace

std::string elementLine(Page page, const Fields& f) {
    std::string e = startTag(f, page);
    // Statusbar and Dialogs give script statements and Snippets gives nothing, so a '>' would
    // spoil them.
    if (page != Page::Statusbar && page != Page::Dialogs && page != Page::Snippets) {
        e += '>';
    }
    // The label stands behind the tag, since INPUT has no closing tag to enclose it.
    if (page == Page::Radiobutton) {
        e += f.radio.text;
    } else if (page == Page::Checkbox) {
        e += f.checkbox.text;
    }
    return e;
}

// values alone decides how many options there are; the other two lists may be shorter. With values
// "1", "2", selected "", "x" and texts "Eins", the lines are '<OPTION Value="1">Eins' and '<OPTION
// Value="2" SELECTED>'.
Lines optionLines(const Lines& values, const Lines& selected, const Lines& texts) {
    Lines out;
    out.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::string line = "<OPTION Value=\"" + values[i] + "\"";
        if (i < selected.size() && !selected[i].empty()) {
            line += " SELECTED";
        }
        line += '>';
        if (i < texts.size()) {
            line += texts[i];
        }
        out.push_back(std::move(line));
    }
    return out;
}

int backCount(Page page) {
    // 9 is the length of "</FORM>" plus the CR LF that joinLines adds, so it must change with
    // either of them.
    return page == Page::Form ? 9 : 0;
}

Output compose(Page page, const Fields& f, bool scriptTags) {
    Output out;
    Lines& l = out.lines;
    if (scriptTags) {
        l.emplace_back(kScriptStart);
    }
    // A snippet may have any number of lines, even none, whereas the other pages give exactly one
    // element line here.
    if (page == Page::Snippets) {
        l.insert(l.end(), f.snippet.begin(), f.snippet.end());
    } else {
        l.push_back(elementLine(page, f));
    }
    // The content has to stand between the start tag already added and the closing tag, so the
    // order of these insertions matters. A form gets no content here, only its closing line.
    if (page == Page::Select) {
        Lines options = optionLines(f.select.values, f.select.selected, f.select.texts);
        l.insert(l.end(), options.begin(), options.end());
        l.emplace_back("</SELECT>");
    } else if (page == Page::Textarea) {
        l.insert(l.end(), f.textarea.text.begin(), f.textarea.text.end());
        l.emplace_back("</TEXTAREA>");
    } else if (page == Page::Form) {
        l.emplace_back("</FORM>");
    }
    // Added last, so that the script lines enclose the closing tag too.
    if (scriptTags) {
        l.emplace_back(kScriptEnd);
    }
    out.backCount = backCount(page);
    return out;
}

// The last line gets its CR LF as well, and an empty list gives an empty string.
std::string joinLines(const Lines& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

}  // namespace core::script
