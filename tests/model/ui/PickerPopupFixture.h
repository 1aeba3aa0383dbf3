#pragma once
// Fixture base of the picker popup tests: a headless application, every message the popup sends
// recorded, and the popup ended and freed after each test so the next one starts without it.
#include "model/ui/CPickerPopup.h"

#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>

#include <utility>
#include <vector>

class PickerPopupFixture : public ::testing::Test {
protected:
    using Message = std::pair<unsigned, int>;

    void SetUp() override { EnsureQtApplication(); }
    void TearDown() override
    {
        if (m_popup && !m_popup->IsEnded())
            m_popup->EndSelection(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Records the popup's messages and keeps it for the tear-down.
    template <class Popup> Popup* Watch(Popup* popup)
    {
        QObject::connect(popup, &CPickerPopup::PickerMessage,
                         [this](unsigned m, int v) { m_messages.emplace_back(m, v); });
        m_popup = popup;
        return popup;
    }

    std::vector<Message> m_messages;
    QPointer<CPickerPopup> m_popup;
};
