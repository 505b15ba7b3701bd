#pragma once
// A step counter for staged sequences. A concrete manager starts step CurrId in StepStart and
// reacts to special step events in OnSpecialStepEnd.
#include <memory>

template <class T, class SpecialStepEnumType>
class StepMgr {
  public:
    int CurrId = 0;

    virtual ~StepMgr() = default;

    static T& Ins() {
        std::unique_ptr<T>& ins = _ins();
        if (!ins) ins = std::make_unique<T>();
        return *ins;
    }
    static void Dispose() {
        std::unique_ptr<T> old = std::move(_ins());
        old.reset();
    }

    virtual void Init() { StepStart(); }
    virtual void StepStart() {}
    virtual void StepEnd() {
        CurrId += 1;
        StepStart();
    }
    virtual void OnSpecialStepEnd(SpecialStepEnumType specialStepType) { (void)specialStepType; }

  private:
    static std::unique_ptr<T>& _ins() {
        thread_local std::unique_ptr<T> ins;
        return ins;
    }
};

enum class SpecialStepType : int { PlayBtnClk = 0, MoveEnd = 1 };

enum class DemoPart : int { 第1阶段 = 0, 第2阶段 = 1, 第3阶段 = 2 };

class DemoStepMgr : public StepMgr<DemoStepMgr, SpecialStepType> {
  public:
    void Init() override { StepMgr::Init(); }
};
