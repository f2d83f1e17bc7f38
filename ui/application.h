// The application object: a hidden top-level window of class "TApplication"
// whose caption is the application title (a second copy of the program finds
// the first by it), the forms, and the message loop.
#pragma once

#include <windows.h>

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/exception.h"
#include "ui/message_target.h"

class TForm;

class TApplication : private cMessageTarget {
public:
    using cMessageTarget::Handle;

    // Creates the hidden application window (the owner of every form).
    void Initialize();

    // Creates a form owned by the application; the first one becomes the
    // main form, whose closing ends the message loop.
    template <class Form, class... Args>
    Form& CreateForm(Args&&... args) {
        auto form = std::make_unique<Form>(std::forward<Args>(args)...);
        Form& created = *form;
        AddForm(std::move(form));
        return created;
    }
    TForm* MainForm() const { return mainForm; }

    // Shows the main form and runs the loop until Terminate. Returns at once
    // when there is no main form. An exception caught at a window procedure
    // or timer edge ends the loop and is raised again from here.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated; }
    // Handles every waiting message and returns.
    void ProcessMessages();

    const std::string& Title() const { return title; }
    void SetTitle(const std::string& newTitle);

    // The standard display of a framework exception: a message box with the
    // application title as caption.
    void ShowException(const Exception& error);

    // Called by the framework's edges: keeps the first exception and ends the loop.
    void HandleException(std::exception_ptr error);

    // Destroys every form, then the application window.
    void DestroyForms();

private:
    void AddForm(std::unique_ptr<TForm> form);
    // Enter, Escape and Tab for dialog forms and modeless dialog boxes; true
    // when the message was used.
    bool IsDialogKey(MSG& message);
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    std::vector<std::unique_ptr<TForm>> forms;
    TForm* mainForm = nullptr;
    std::string title;
    bool terminated = false;
    std::exception_ptr pendingException;
};

extern TApplication Application;
