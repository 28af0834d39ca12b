#pragma once

#include <Qt>

// The helper itself may pick a side.
constexpr Qt::Alignment startSide(bool rtl) { return Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft); }
