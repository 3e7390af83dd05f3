#pragma once
// File work that must not hold up frames (a save's writes and flushes to disk), done in the order it was
// handed over, on one thread of its own. The caller keeps its job objects (so handing one over
// allocates nothing) and learns how each went on the main thread: Poll, once a frame (the engine calls
// it in the input phase), runs the Done of the jobs that finished, in order; Flush waits for all of
// them first, for the moments that must know (a purchase recorded, the app going away).
//
//     struct SaveJob : engine::BackgroundWriter::Job {
//         void Run() override { ok = files.Write(...); }   // on the writer's thread
//         void Done() override { if (!ok) ...; }         // on the main thread
//     };
//     writer.Submit(job);
//
// A job is handed over again only once its Done has run (IsBusy false). The writer finishes every job
// before it goes away.

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class BackgroundWriter {
public:
    class Job {
    public:
        virtual ~Job() = default;
        // The file work, on the writer's thread. It must not touch what the main thread changes.
        virtual void Run() = 0;
        // On the main thread, from Poll or Flush, once Run has finished.
        virtual void Done() = 0;

    private:
        friend class BackgroundWriter;
        bool busy_ = false;  // handed over and Done not run yet (main thread only)
    };

    BackgroundWriter() = default;
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Queues the job behind every job handed over before it. A busy job is ignored.
    void Submit(Job& job);
    static bool IsBusy(const Job& job) { return job.busy_; }
    // Runs Done for the jobs that have finished.
    void Poll();
    // Waits for every job handed over so far, then runs their Done.
    void Flush();
    // Jobs handed over whose Done has not run.
    size_t Pending() const { return pending_; }

private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::vector<Job*> queue_;     // to run, oldest first (guarded)
    std::vector<Job*> done_;      // run, Done not called yet (guarded)
    std::vector<Job*> doneWork_;  // main thread: the Done calls of one Poll
    bool running_ = false;        // a job is in Run (guarded)
    bool stop_ = false;           // guarded
    size_t pending_ = 0;          // main thread
    std::thread thread_;
};

}  // namespace engine
