#pragma once

#include <QtGlobal>

#include <array>

// The game numbers fish, posts, teams and turn positions from 1. A OneBased table keeps
// that numbering at every call site: RybaTab(1) is the first fish.
template <typename T, int N> class OneBased
{
public:
    static constexpr int Size = N;

    T &operator()(int i)
    {
        Q_ASSERT(i >= 1 && i <= N);
        return m_items[i - 1];
    }
    const T &operator()(int i) const
    {
        Q_ASSERT(i >= 1 && i <= N);
        return m_items[i - 1];
    }
    void fill(const T &value) { m_items.fill(value); }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::array<T, N> m_items{};
};

// A square or rectangular table indexed (i, j), both from 1.
template <typename T, int Rows, int Cols> class OneBased2
{
public:
    T &operator()(int i, int j)
    {
        Q_ASSERT(i >= 1 && i <= Rows && j >= 1 && j <= Cols);
        return m_items[(i - 1) * Cols + (j - 1)];
    }
    const T &operator()(int i, int j) const
    {
        Q_ASSERT(i >= 1 && i <= Rows && j >= 1 && j <= Cols);
        return m_items[(i - 1) * Cols + (j - 1)];
    }
    void fill(const T &value) { m_items.fill(value); }

private:
    std::array<T, Rows * Cols> m_items{};
};
