// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLatin1String>
#include <QString>

// Finding the row of a rule table whose key text matches a field: the one search every table of
// the program is read by.
namespace marvek {

inline bool keyMatches(const QString& text, const char* key) {
    return key != nullptr && text == QLatin1String(key);
}
inline bool keyMatches(const QString& text, const QString* key) {
    return key != nullptr && text == *key;
}
inline bool keyMatches(const QString& text, const QString& key) {
    return text == key;
}

// The first row of `rows` whose `key` equals `text` exactly, or nullptr.
template <typename Rows, typename Row, typename Key>
auto findRow(const Rows& rows, Key Row::*key, const QString& text) -> const Row* {
    for (const Row& row : rows) {
        if (keyMatches(text, row.*key))
            return &row;
    }
    return nullptr;
}

// Whether `text` is one of `keys` (a list of plain texts).
template <typename Keys>
bool isOneOf(const QString& text, const Keys& keys) {
    for (const auto& key : keys) {
        if (keyMatches(text, key))
            return true;
    }
    return false;
}

}  // namespace marvek
