// Actions made of actions: sequences and endless repeats.
#include <algorithm>

#include "Action.h"
#include "Log.h"

namespace eng {

namespace {

class Sequence : public Action {
  public:
    explicit Sequence(std::vector<std::unique_ptr<Action>> actions) : actions_(std::move(actions)) {
        // Null entries are dropped here, so the other methods can call every child without a
        // check.
        actions_.erase(std::remove(actions_.begin(), actions_.end(), nullptr), actions_.end());
    }
    void start(Node* target) override {
        Action::start(target);
        // Restarts reuse the children: start() resets every kind of action.
        index_ = 0;
        finished_ = actions_.empty();
        // The other children start when their turn comes, so a move reads its start position after
        // the earlier ones have run.
        if (!finished_) actions_[0]->start(target);
    }
    float step(float dt) override {
        if (finished_) return dt;
        float left = dt;
        while (index_ < actions_.size()) {
            left = actions_[index_]->step(left);
            // The step just made may have run a callback that cancelled this sequence; returning
            // before index_ moves keeps the next child from starting.
            if (cancelled_) return 0.0f;
            if (!actions_[index_]->done()) return 0.0f;
            // The time left over carries into the next action in the same step.
            if (++index_ < actions_.size()) actions_[index_]->start(target_);
        }
        finished_ = true;
        return left;
    }
    bool done() const override { return finished_; }
    void cancel() override {
        Action::cancel();
        if (index_ < actions_.size()) actions_[index_]->cancel();
    }
    std::unique_ptr<Action> clone() const override {
        std::vector<std::unique_ptr<Action>> copies;
        copies.reserve(actions_.size());
        for (const auto& a : actions_) copies.push_back(a->clone());
        return std::make_unique<Sequence>(std::move(copies));
    }

  private:
    std::vector<std::unique_ptr<Action>> actions_;
    size_t index_ = 0;
    bool finished_ = false;
};

class RepeatForever : public Action {
  public:
    // prototype_ is only cloned, never started or stepped, so every cycle begins from the same
    // state. It must not be null; repeatForever() checks that.
    explicit RepeatForever(std::unique_ptr<Action> prototype) : prototype_(std::move(prototype)) {}
    void start(Node* target) override {
        Action::start(target);
        current_ = prototype_->clone();
        current_->start(target);
    }
    float step(float dt) override {
        if (!current_) return 0.0f;
        float left = current_->step(dt);
        if (cancelled_) return 0.0f;
        // Every cycle runs on a fresh clone. A cycle that takes no time at all is run once a
        // step, so an instant body cannot spin.
        while (current_->done()) {
            current_ = prototype_->clone();
            current_->start(target_);
            // Ends the loop when no time remains or the cycle used none of dt. With a body of 0.1
            // and a dt of 0.25, the first cycle leaves 0.15, the second 0.05, and the third stays
            // 0.05 into its run.
            if (left <= 0.0f || left >= dt) break;
            const float before = left;
            left = current_->step(left);
            if (cancelled_ || left >= before) break;
        }
        // Never hands time on: with done() always false, a sequence holding this action goes no
        // further than it.
        return 0.0f;
    }
    bool done() const override { return false; }
    void cancel() override {
        Action::cancel();
        if (current_) current_->cancel();
    }
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<RepeatForever>(prototype_->clone());
    }

  private:
    std::unique_ptr<Action> prototype_;
    std::unique_ptr<Action> current_;
};

}  // namespace

std::unique_ptr<Action> sequence(std::vector<std::unique_ptr<Action>> actions) {
    return std::make_unique<Sequence>(std::move(actions));
}

std::unique_ptr<Action> repeatForever(std::unique_ptr<Action> action) {
    if (!action) {
        warn("repeatForever: the action is null");
        // sequence() drops null children, so this result can be passed straight on to it.
        return nullptr;
    }
    return std::make_unique<RepeatForever>(std::move(action));
}

}  // namespace eng
