#pragma once
// The Tag assistant's new document (page "7"): the skeleton of a whole page
// that replaces the editor's text. Lines in order (left out when their field
// is empty or the colour is "Keine"):
//
//   <HTML>  <HEAD>  <isindex ...>  <TITLE>..</TITLE>  <bgsound ...>
//   GENERATOR meta  Author, KEYWORDS, DESCRIPTION meta  <BASE HREF>
//   </HEAD>  <BODY ...>  </BODY>  </HTML>
//
// Every line ends with CR LF; the caret goes back 18, to the start of the
// "</BODY>" line. An empty title is written as "Titel?".

#include <string>
#include <string_view>

#include "core/Snippet.h"

namespace core {

inline constexpr std::string_view kUntitled = "Titel?";

struct PageFields {
    std::string title{};                // Edit22
    std::string bgColour = "Keine";     // ComboBox7
    std::string textColour = "Keine";   // ComboBox8
    std::string linkColour = "Keine";   // ComboBox9
    std::string vlinkColour = "Keine";  // ComboBox10
    std::string alinkColour = "Keine";  // ComboBox11
    bool isIndex = false;               // CheckBox8
    std::string indexFile{};            // Edit39
    std::string music{};                // Edit40
    bool repeatMusic = false;           // CheckBox9
    std::string author{};               // Edit23
    std::string keywords{};             // Edit24
    std::string description{};          // Edit26
    std::string base{};                 // Edit25
    std::string onLoad{};               // Edit10
    std::string background{};           // Edit21, background picture
};

// The title the page gets and the title field then shows: "Titel?" for an
// empty title, else the title.
std::string pageTitle(std::string_view title);

Snippet pageSkeleton(const PageFields& f);

}  // namespace core
