#pragma once
// The floating one-line notice every screen shows (TipWordTextSc.Show). One sink per thread: the
// game's notice view, the headless dialogs or a test; without one the notice is only logged.
#include <string>

class INoticeSink {
  public:
    virtual ~INoticeSink() = default;
    virtual void Show(const std::string& str, float time) = 0;
    // True for a sink that drops every notice unseen (the simulator's).
    virtual bool dropsAll() const { return false; }
};

class RunNotice {
  public:
    static constexpr float SHORT_TIME = 2.2f;  // a short notice
    static void Show(const std::string& str, float time = SHORT_TIME);
    static void sink(INoticeSink* s);
    static INoticeSink* sink();
    // False when the notice would be dropped unseen and unlogged: a caller may skip building it.
    static bool Wanted();
};
