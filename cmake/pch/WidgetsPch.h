#pragma once
// Precompiled for the window libraries and programs: the Core and Gui set and the widgets most of
// their sources include.
#include "CorePch.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
