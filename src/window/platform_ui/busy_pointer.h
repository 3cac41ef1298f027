// The busy pointer over the program's windows while a long command works. It is lifted while a
// message box (through the boxes' wait hook) or a dialog run through execModal waits for the user,
// since the program then waits on the user and not the other way round.
#pragma once

// Shows the busy pointer from its making to its end, so the pointer comes back however the
// command ends. While a box or dialog asks the user something the pointer is lifted
// (BusyPointerLift) and comes back after it.
class BusyPointer {
public:
    enum class Kind {
        Blocking,  // the window answers nothing until the work ends
        Stoppable, // the work lets the window answer, so Esc or a button can stop it
    };
    explicit BusyPointer(Kind kind = Kind::Blocking);
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    bool shown_ = false;
};

// Lifts every busy pointer shown while it lives, for a box or dialog that waits for the user;
// a busy pointer made meanwhile (a command run from that dialog) shows all the same.
class BusyPointerLift {
public:
    BusyPointerLift();
    ~BusyPointerLift();
    BusyPointerLift(const BusyPointerLift&) = delete;
    BusyPointerLift& operator=(const BusyPointerLift&) = delete;
};

// Lifts the busy pointer while any message box waits, whoever answers it.
void liftBusyPointerDuringMessageBoxes();
