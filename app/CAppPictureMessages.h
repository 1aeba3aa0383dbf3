#pragma once
// Where the wiring parts' picture failures go while the program runs: the messages are queued as
// they come (one per failing file) and shown to the user once the event loop is back, so no paint,
// drag or simulation tick ever waits on a message box, and a picture missing in every tick makes
// one message, not ten a second.
//
// Ownership: the prompt is found through the application when the messages are shown; the queue
// outlives nothing it was handed (the application owns it and takes it out of the picture services
// before it goes).
#include "wiring/objects/CImageProcessing.h"

#include <QObject>

#include <functional>

class IUserPrompt;

class CAppPictureMessages : public QObject, public CPictureMessageQueue {
public:
    // prompt finds the prompt to show on when the messages are shown; null shows nothing.
    explicit CAppPictureMessages(std::function<IUserPrompt*()> prompt) : m_prompt(std::move(prompt)) {}

    // Queued with the file tried; the first message of a batch asks for the showing.
    void ShowPictureMessage(const std::string& text, const std::string& path) override;
    // Shows every pending message, oldest first; also what the event loop runs.
    void ShowPending();
    bool IsShowingScheduled() const { return m_bScheduled; }

private:
    std::function<IUserPrompt*()> m_prompt;
    bool m_bScheduled = false;
};
