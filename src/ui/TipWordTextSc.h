#pragma once
// The floating one-line notice: a label taken from the UI pool under the canvas, rising from the
// centre (with a few units of sideways jitter) to local y 300 over the given time, then returned
// to the pool. Several may float at once. TipWordSc is the same on a rich-text label.
#include <string>

#include "platform/engine/core/Component.h"
#include "rules/RunScreens.h"

namespace tv {
class SceneObject;
}

class TipWordTextSc : public tv::Component {
    TV_COMPONENT(TipWordTextSc)
  public:
    static inline const std::string TIP_WORD_NM = "TipWordText";
    TipWordTextSc() = default;
    // The notice object, or null when the pool cannot give one (logged).
    static tv::SceneObject* Show(const std::string& str, float _time);
    // The same notice rising from local y fromY to toY.
    static tv::SceneObject* ShowIn(const std::string& str, float time, float fromY, float toY);
    // Moves the notices afloat (shown for `time`) into the lane from fromY to toY, each as far
    // along it as it had risen, for the time it has left: out of a dialog's way. Gives how far
    // along the lowest of them is (0 to 1; 1 when none was afloat).
    static float MoveAfloat(float fromY, float toY, float time);
};

// The run's notices as floating notices: RunNotice::sink(&TipWordNoticeSink::Ins()).
class TipWordNoticeSink : public INoticeSink {
  public:
    static TipWordNoticeSink& Ins();
    void Show(const std::string& str, float time) override { TipWordTextSc::Show(str, time); }
};

class TipWordSc : public tv::Component {
    TV_COMPONENT(TipWordSc)
  public:
    static inline const std::string TIP_WORD_NM = "TipWord";
    TipWordSc() = default;
    static tv::SceneObject* Show(const std::string& str, float _time);
};
