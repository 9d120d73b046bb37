#pragma once
// Two sessions saving the same stock at the same instant. Session A's save runs on a thread of its own and is held
// where the test calls Hold() (right after A's stock check) until session B, saving meanwhile on the test's thread,
// is seen waiting on a lock (or 20 s passed); A then goes on to its commit and waits after it until B is done. What
// A's table does after its save (AfterNetPost: windows among it) runs on the test's thread afterwards.

#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/rtl/Exceptions.h"

#include <QThread>

#include <atomic>
#include <functional>
#include <thread>

class TwoSaves
{
public:
    // A's table and connection, B's connection, and a third session to watch B from.
    TwoSaves(TQlvDBMasterTable *TableA, TQlvSQLConnection *ConnA, TQlvSQLConnection *ConnB,
             TQlvSQLConnection *Watcher)
        : ta_(TableA), ca_(ConnA), w_(Watcher), pidB_(ConnB->ExecSQLScalar("SELECT pg_backend_pid()").AsString()),
          after_(TableA->AfterNetPost)
    {
        ta_->AfterNetPost = [this](TObject *) { deferred_ = true; };
        ca_->AfterCommit = [this](TObject *)
        {
            for (int i = 0; i < 3000 && OnA() && held_ && !bDone_ && !ca_->InTransaction(); ++i)
                QThread::msleep(20);
        };
    }
    ~TwoSaves() { Finish(); }

    // Whether the caller runs on A's thread.
    bool OnA() const { return std::this_thread::get_id() == a_.load(); }
    bool Held() const { return held_; }

    // On A's thread, after its stock check: waits until B is seen waiting on a lock, or B is done.
    void Hold()
    {
        held_ = true;
        for (int i = 0; i < 1000 && !bDone_; ++i)
        {
            if (w_->ExecSQLScalar("SELECT count(*) FROM pg_stat_activity WHERE pid = " + pidB_ +
                                  " AND wait_event_type = 'Lock'")
                    .AsString() == "1")
            {
                waited_ = true;
                break;
            }
            QThread::msleep(20);
        }
    }

    // A's save on its thread; returns once A is held (or its save ended).
    void StartA(std::function<void()> Save)
    {
        thread_ = std::thread(
            [this, Save]
            {
                a_ = std::this_thread::get_id();
                Save();
                aDone_ = true;
            });
        for (int i = 0; i < 3000 && !held_ && !aDone_; ++i)
            QThread::msleep(20);
    }
    // A's save is its table's NetPost: what it raised stays in ErrorA.
    void StartPostA()
    {
        StartA(
            [this]
            {
                try
                {
                    ta_->NetPost();
                    SavedA = true;
                }
                catch (const Exception &e)
                {
                    ErrorA = e.Message();
                }
                catch (...)
                {
                    ErrorA = "?";
                }
            });
    }

    // B's save has ended: A goes on to its end, then what A's table left to do after its save runs here. True when
    // B was seen waiting on a lock while A was held.
    bool Finish()
    {
        if (!thread_.joinable())
            return waited_;
        bDone_ = true;
        thread_.join();
        ca_->AfterCommit = nullptr;
        ta_->AfterNetPost = after_;
        if (deferred_ && after_)
            after_(ta_);
        return waited_;
    }

    bool SavedA = false;
    String ErrorA;

private:
    TQlvDBMasterTable *ta_;
    TQlvSQLConnection *ca_, *w_;
    String pidB_;
    TNotifyEvent after_;
    std::thread thread_;
    std::atomic<std::thread::id> a_{};
    std::atomic<bool> held_{false}, aDone_{false}, bDone_{false}, waited_{false}, deferred_{false};
};
