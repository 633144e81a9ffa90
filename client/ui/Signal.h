#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace ui {

// A widget's event, with the handlers its owner connected. A handler may take the signal's arguments or none.
// Emission works on a snapshot of the handlers: a handler may connect or disconnect handlers, or destroy the
// widget that owns the signal; a handler disconnected during the emission is not called afterwards.
template <typename... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    template <typename F>
    unsigned connect(F&& handler)
    {
        if constexpr (std::is_invocable_v<F&, Args...>) {
            return add(Handler(std::forward<F>(handler)));
        } else {
            static_assert(std::is_invocable_v<F&>, "a handler takes the signal's arguments or none");
            return add(Handler([call = std::forward<F>(handler)](Args...) mutable { call(); }));
        }
    }

    void disconnect(unsigned id)
    {
        for (auto it = m_slots.begin(); it != m_slots.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->connected = false;
                m_slots.erase(it);
                return;
            }
        }
    }

    void disconnectAll()
    {
        for (auto& slot : m_slots)
            slot->connected = false;
        m_slots.clear();
    }

    bool empty() const { return m_slots.empty(); }

    void emit(Args... args)
    {
        if (m_slots.empty())
            return;
        const auto snapshot = m_slots;
        for (const auto& slot : snapshot) {
            if (slot->connected)
                slot->handler(args...);
        }
    }

private:
    struct Slot {
        unsigned id = 0;
        Handler handler;
        bool connected = true;
    };

    unsigned add(Handler handler)
    {
        auto slot = std::make_shared<Slot>();
        slot->id = m_nextId++;
        slot->handler = std::move(handler);
        m_slots.push_back(std::move(slot));
        return m_slots.back()->id;
    }

    std::vector<std::shared_ptr<Slot>> m_slots;
    unsigned m_nextId = 1;
};

} // namespace ui
