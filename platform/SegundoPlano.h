// Runs work on a worker thread and hands its result to a context object's thread (the
// user-interface thread), never blocking the latter. If the context is gone by then, the
// result is dropped. Returns the thread, which deletes itself once it has finished and the
// event loop runs; an owner that ends earlier waits for it and deletes it.
#pragma once
#include <QObject>
#include <QThread>

#include <functional>
#include <memory>
#include <type_traits>

template <typename Trabalho, typename AoTerminar>
QThread *ExecutarEmSegundoPlano(QObject *contexto, Trabalho trabalho, AoTerminar aoTerminar) {
    using Resultado = std::invoke_result_t<Trabalho>;
    if constexpr (std::is_void_v<Resultado>) {
        QThread *t = QThread::create(std::move(trabalho));
        QObject::connect(t, &QThread::finished, contexto, std::move(aoTerminar));
        QObject::connect(t, &QThread::finished, t, &QObject::deleteLater);
        t->start();
        return t;
    } else {
        auto resultado = std::make_shared<Resultado>();
        QThread *t = QThread::create([resultado, trabalho = std::move(trabalho)]() mutable { *resultado = trabalho(); });
        QObject::connect(t, &QThread::finished, contexto,
                         [resultado, aoTerminar = std::move(aoTerminar)]() mutable { aoTerminar(std::move(*resultado)); });
        QObject::connect(t, &QThread::finished, t, &QObject::deleteLater);
        t->start();
        return t;
    }
}
