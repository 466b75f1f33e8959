/*
 * Defines a palette as a fixed array of colours indexed by ColorRole; roleColor reads or writes
 * one entry by its role.
 */
#pragma once

#include <QColor>

#include <array>

// The six colour roles of a widget's palette.
enum class ColorRole { Foreground, Background, Highlight, Light, Dark, HighlightedText };

// Must match the number of ColorRole enumerators, since roleColor indexes by the enumerator's
// value.
constexpr int colorRoleCount = 6;

using Palette = std::array<QColor, colorRoleCount>;

inline QColor& roleColor(Palette& palette, ColorRole role) { return palette[std::size_t(role)]; }
inline const QColor& roleColor(const Palette& palette, ColorRole role) { return palette[std::size_t(role)]; }
