#pragma once
// The data argument of the enum-keyed panel manager; carries nothing by itself.
class IUIBaseData {
  public:
    virtual ~IUIBaseData() = default;
};
