#pragma once
#include <QString>
#include <ostream>

// GoogleTest prints QString as readable text.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
