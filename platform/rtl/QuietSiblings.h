#pragma once
// While one lives, the owner it names hears of its components' going without passing it on to every other
// component it owns. For an owner freeing many components that none of its others refers to (a data set's own
// fields): each removal told to all the remaining siblings made freeing them quadratic.

class TComponent;

namespace platform
{

class TQuietSiblings final
{
public:
    explicit TQuietSiblings(const TComponent* Owner);
    ~TQuietSiblings();
    TQuietSiblings(const TQuietSiblings&) = delete;
    TQuietSiblings& operator=(const TQuietSiblings&) = delete;

private:
    const TComponent* previous_;
};

} // namespace platform
