#pragma once
// Precompiled for the test programs: GoogleTest over the window set. QtTest stays out: its headers
// change with the Qt modules a program links.
#include "WidgetsPch.h"

#include <gtest/gtest.h>
