#include "engine/background_writer.h"

namespace engine {

BackgroundWriter::~BackgroundWriter() {
    Flush();
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void BackgroundWriter::Submit(Job& job) {
    if (job.busy_) return;
    job.busy_ = true;
    ++pending_;
    {
        std::lock_guard lock(mutex_);
        if (queue_.capacity() < 8) {
            queue_.reserve(8);  // a job or two at a time: no allocation once the writer runs
            done_.reserve(8);
            doneWork_.reserve(8);
        }
        queue_.push_back(&job);
    }
    if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    wake_.notify_one();
}

void BackgroundWriter::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing left
        Job* job = queue_.front();
        queue_.erase(queue_.begin());
        running_ = true;
        lock.unlock();
        job->Run();
        lock.lock();
        running_ = false;
        done_.push_back(job);
        finished_.notify_all();
    }
}

void BackgroundWriter::Poll() {
    if (pending_ == 0) return;
    {
        std::lock_guard lock(mutex_);
        doneWork_.swap(done_);
    }
    for (Job* job : doneWork_) {
        job->busy_ = false;
        --pending_;
        job->Done();  // may hand the job over again
    }
    doneWork_.clear();
}

void BackgroundWriter::Flush() {
    while (pending_ > 0) {
        {
            std::unique_lock lock(mutex_);
            finished_.wait(lock, [this] { return queue_.empty() && !running_; });
        }
        Poll();  // a Done may hand over more work: wait for that too
    }
}

}  // namespace engine
