package com.korvanti.tambre.desktop;

import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Deque;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * What the desktop host's classes received: every call with its arguments, in order, written as the
 * library's trace writes it ("CLASS.METHOD SIGNATURE ARGS", " -> RESULT" after a query), and the
 * thread it came on. It also holds the answers of the queries and the methods that are told to throw.
 */
public final class HostRecord {
    public static final class Call {
        public final String text;
        public final Thread thread;

        Call(String text, Thread thread) {
            this.text = text;
            this.thread = thread;
        }
    }

    /** What a host does with a call once it is recorded (a window host shows its dialogs). */
    public interface Listener {
        void called(String method, Object[] args);
    }

    private static volatile Listener listener;
    private static final List<String> texts = new ArrayList<>();
    private static final List<Thread> threads = new ArrayList<>();
    private static final Map<String, Deque<Integer>> answers = new HashMap<>();
    private static final Set<String> throwing = new HashSet<>();

    private HostRecord() {}

    /** Forgets the calls; the queries answer as the in-process host does by default; nothing throws. */
    public static synchronized void reset() {
        texts.clear();
        threads.clear();
        answers.clear();
        throwing.clear();
        setAnswers("getOpenday", 0);
        setAnswers("getPkgType", 1);
        setAnswers("IsShowCommAgent", 1);
    }

    /** Told of every call after it is recorded, on the caller's thread; null: nobody. */
    public static void setListener(Listener to) {
        listener = to;
    }

    /** The query answers these values in turn, the last one from then on. */
    public static synchronized void setAnswers(String method, Integer... values) {
        answers.put(method, new ArrayDeque<>(List.of(values)));
    }

    /** The method throws an IllegalStateException once it has recorded its call. */
    public static synchronized void setThrowing(String method) {
        throwing.add(method);
    }

    public static synchronized List<Call> calls() {
        List<Call> out = new ArrayList<>();
        for (int i = 0; i < texts.size(); ++i) out.add(new Call(texts.get(i), threads.get(i)));
        return out;
    }

    /** Records a void method's call. */
    public static void call(String cls, String method, String sig, Object... args) {
        StringBuilder text = new StringBuilder(cls).append('.').append(method).append(' ').append(sig);
        for (Object arg : args) text.append(' ').append(arg);
        synchronized (HostRecord.class) {
            texts.add(text.toString());
            threads.add(Thread.currentThread());
        }
        throwIfTold(method);
        Listener to = listener;
        if (to != null) to.called(method, args);
    }

    /** Records a query's call and returns its answer. */
    public static int query(String cls, String method, String sig) {
        String text = cls + "." + method + " " + sig;
        int answer;
        synchronized (HostRecord.class) {
            texts.add(text);
            threads.add(Thread.currentThread());
            throwIfTold(method);
            Deque<Integer> queue = answers.get(method);
            answer = queue == null || queue.isEmpty() ? 0 : queue.size() > 1 ? queue.poll() : queue.peek();
            texts.set(texts.size() - 1, text + " -> " + answer);
        }
        return answer;
    }

    private static synchronized void throwIfTold(String method) {
        if (throwing.contains(method)) throw new IllegalStateException(method + " failed on purpose");
    }
}
