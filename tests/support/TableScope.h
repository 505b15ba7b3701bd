#pragma once
// The design tables of this thread as a scope found them, put back when it ends: a set of the
// thread's own that the scope made (CfgMgr::Mine(): a test's cards, other tables) is dropped, so
// CfgMgr::Ins() gives the process's shared set again, and the constants TheUtils reads from the
// tables are restored. A set the thread had already stays: an enclosing scope owns it. Only for
// programs that link the configuration library.
#include <vector>

#include "config/CfgMgr.h"
#include "config/TheUtils.h"

namespace tvtest {

class TableScope {
  public:
    TableScope()
        : hadOwn_(HasOwnSet()),
          foods_(TheUtils::initFoods),
          items_(TheUtils::initItems),
          maxLvl_(TheUtils::MAX_LVL_NUM) {
        ++Depth();
    }
    ~TableScope() {
        --Depth();
        if (!hadOwn_) CfgMgr::Dispose();
        TheUtils::initFoods = foods_;
        TheUtils::initItems = items_;
        TheUtils::MAX_LVL_NUM = maxLvl_;
    }
    TableScope(const TableScope&) = delete;
    TableScope& operator=(const TableScope&) = delete;

    // Whether this thread reads a set of its own rather than the shared one (which this loads
    // when it is not yet).
    static bool HasOwnSet() { return &CfgMgr::Ins() != CfgMgr::Shared().get(); }
    // Whether a scope is open on this thread.
    static bool Open() { return Depth() > 0; }

  private:
    static int& Depth() {
        thread_local int depth = 0;
        return depth;
    }
    bool hadOwn_;
    std::vector<int> foods_, items_;
    int maxLvl_;
};

}  // namespace tvtest
