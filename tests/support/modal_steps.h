// Answers the modal windows a command opens, one step for each, when each is the one waiting.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

// What a test says about a modal window in a failure: its class and name.
inline std::string modalWindowText(const QWidget& window)
{
    return std::string(window.metaObject()->className()) + " \"" +
           window.objectName().toStdString() + '"';
}

// Answers the modal windows that open while it lives, one step for each in the order they
// open. A step runs at the first look the event loop takes once its window is the active modal
// window, never at a look a command takes before that window opens (a search that lets the
// window answer while it runs); from a timer of its own, so it may open the next window and
// wait in that window's loop. A window left when every step is taken fails the test, as do
// steps left when it ends; the failure closes the windows (FailureClosesModalWindows).
class ModalSteps {
public:
    using Step = std::function<void(QWidget& window)>;

    explicit ModalSteps(std::vector<Step> steps) : steps_(std::move(steps))
    {
        looks_.setInterval(0);
        QObject::connect(&looks_, &QTimer::timeout, [this] { look(); });
        looks_.start();
    }
    ~ModalSteps()
    {
        looks_.stop();
        EXPECT_EQ(taken_, steps_.size()) << "no modal window came for the steps left";
    }
    ModalSteps(const ModalSteps&) = delete;
    ModalSteps& operator=(const ModalSteps&) = delete;

    size_t taken() const { return taken_; }

private:
    void look()
    {
        QWidget* window = QApplication::activeModalWidget();
        if (!window)
            return;
        for (const QPointer<QWidget>& seen : seen_)
            if (seen == window)
                return;
        seen_.emplace_back(window);
        if (taken_ == steps_.size()) {
            ADD_FAILURE() << "a modal window that no step answers: " << modalWindowText(*window);
            return;
        }
        const Step step = steps_[taken_++];
        QTimer::singleShot(0, window, [step, window] { step(*window); });
    }

    std::vector<Step> steps_;
    size_t taken_ = 0;
    std::vector<QPointer<QWidget>> seen_;
    QTimer looks_;
};

// A step for a window of class T: a window of another class fails the test.
template <typename T> ModalSteps::Step modalStep(std::function<void(T& window)> answer)
{
    return [answer = std::move(answer)](QWidget& window) {
        T* typed = qobject_cast<T*>(&window);
        ASSERT_NE(typed, nullptr) << "the modal window is " << modalWindowText(window);
        answer(*typed);
    };
}
