#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/engine/core/Scene.h"

// Every engine test starts from an empty scene and a fresh clock.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override { tv::ResetEngine(); }
    void TearDown() override { tv::ResetEngine(); }
    tv::Scene& scene() { return tv::Scene::Ins(); }
    std::vector<std::string> log;  // outlives the scene reset of TearDown
    tv::GameClock& clock() { return tv::GameClock::Ins(); }
    // Frames of `dt` until `seconds` of real time have passed.
    void Run(double seconds, double dt = 1.0 / 60) {
        const int n = static_cast<int>(seconds / dt + 0.5);
        for (int i = 0; i < n; ++i) scene().Tick(dt);
    }
};

// Records lifecycle calls into a shared log.
class Probe : public tv::Component {
    TV_COMPONENT(Probe)
  public:
    Probe() = default;
    explicit Probe(std::vector<std::string>* log, std::string tag = "")
        : log_(log), tag_(std::move(tag)) {}
    std::vector<std::string>* log_ = nullptr;
    std::string tag_;
    int updates = 0;

  protected:
    void Rec(const char* what) {
        if (log_) log_->push_back((tag_.empty() ? name() : tag_) + ":" + what);
    }
    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void Update() override {
        ++updates;
        if (updates == 1) Rec("Update");
    }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
    void OnAppPause() override { Rec("OnAppPause"); }
    void OnAppResume() override { Rec("OnAppResume"); }
    void OnQuit() override { Rec("OnQuit"); }
    void OnSceneChanged(const std::string&, const std::string& to) override {
        if (log_) log_->push_back(name() + ":OnSceneChanged:" + to);
    }
};
