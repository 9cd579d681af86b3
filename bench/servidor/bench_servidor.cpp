// Orders on a PostgreSQL server over its local socket (started by bench/servidor/pg.sh):
//   bench_servidor <socket folder> <database> pares N     save + load of an order through the
//       program (OrdenOP::GrabaNueva, a Recordset over the row) against the same statements
//       sent through libpq itself (PQexec) on a connection of its own; sides alternate, median of
//       per-pair ratios
//   bench_servidor <socket folder> <database> estaciones K S   one station process, then K at
//       once, saving orders for S seconds each, three alternating rounds; median of the ratios
//   bench_servidor <socket folder> <database> estacion I S      one of them (internal)
#include "../MotorPostgres.h"
#include "order/datos/OrdenOP.h"
#include "session/ModGlobal.h"
#include "svclib/Recordset.h"
#include "svclib/SvcData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>

namespace {

// The order every station saves, under the identification given.
Orden orden(const QString& id) {
    Orden o;
    o.id = id;
    o.fechaEmision = o.diaMolienda = o.diaMezcla = Orden::Dia(QStringLiteral("13/12/2026"));
    o.tipoDeHarina = QStringLiteral("000");
    o.cantidad = Numerico::desdeEntero(30000);
    o.tipoTrigo = QStringLiteral("Candeal");
    o.cantidadTrigo = Numerico::desdeEntero(40000);
    for (auto& s : o.silos)
        s.cantidad = Numerico::desdeEntero(10000);
    o.observaciones = QStringLiteral("banco de pruebas");
    for (int n = 1; n <= 4; ++n)
        o.destinos[n - 1] = {QStringLiteral("C000%1").arg(n), Numerico::desdeEntero(n * 1000), {}};
    return o;
}

QString id(int estacion, int n) {
    return QStringLiteral("%1%2X").arg(9000 + estacion, 4, 10, QChar(u'0')).arg(n, 8, 10, QChar(u'0'));
}

bool conecta(const QString& carpeta, const QString& base) {
    ReiniciaGlobal();
    auto& p = SvcData::parametros();
    p.Motor = QStringLiteral("PostgreSQL");
    p.Servidor = carpeta;
    p.BaseDatos = base;
    p.Usuario = QStringLiteral("opharina");
    return SvcData::Conectar(false);
}

QString carga(const QString& orden) {
    auto rs =
        SvcData::AbreRecordset(QStringLiteral("SELECT * FROM V_MV_OPHarina WHERE IdOrden = '%1'").arg(orden));
    QString todo;
    for (int i = 0; i < rs.cantidadCampos(); ++i)
        todo += rs.campo(i).toString();
    return todo;
}

// The floor: the same statement texts sent through libpq itself (PQexec) on a connection of its
// own, every value of the row read.
qint64 directo(QSqlDatabase& db, const Orden& o) {
    PGconn* pg = MotorPostgres::de(db);
    const QString insercion = SvcData::conexion().traduce(OrdenOP::SentenciaInsercion(o));
    const QString destinosSql = SvcData::conexion().traduce(OrdenOP::SentenciaDestinos(o));
    const QString lectura = SvcData::conexion().traduce(
        QStringLiteral("SELECT * FROM V_MV_OPHarina WHERE IdOrden = '%1'").arg(o.id));
    QElapsedTimer t;
    t.start();
    MotorPostgres::ejecuta(pg, QStringLiteral("BEGIN"));
    MotorPostgres::ejecuta(pg, insercion);
    MotorPostgres::ejecuta(pg, destinosSql);
    MotorPostgres::ejecuta(pg, QStringLiteral("COMMIT"));
    const int filas = MotorPostgres::ejecuta(pg, lectura);
    const qint64 ns = t.nsecsElapsed();
    if (filas != 1) qFatal("directo: the order was not read back");
    return ns;
}

int pares(const QString& carpeta, const QString& base, int n) {
    if (!conecta(carpeta, base)) return 1;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("directo"));
    db.setHostName(carpeta);
    db.setDatabaseName(base);
    db.setUserName(QStringLiteral("opharina"));
    if (!db.open()) return 1;
    QList<double> cocientes, programa, piso;
    for (int i = 0; i < n; ++i) {
        const QString propio = id(1, i);
        const auto ladoPrograma = [&] {
            QElapsedTimer t;
            t.start();
            OrdenOP::GrabaNueva(orden(propio));
            (void)carga(propio);
            return t.nsecsElapsed();
        };
        qint64 nsPrograma, nsPiso;
        if (i % 2 == 0) {
            nsPrograma = ladoPrograma();
            nsPiso = directo(db, orden(id(2, i)));
        } else {
            nsPiso = directo(db, orden(id(2, i)));
            nsPrograma = ladoPrograma();
        }
        if (i < 20) continue; // warm-up
        cocientes << double(nsPrograma) / double(nsPiso);
        programa << nsPrograma / 1000.0;
        piso << nsPiso / 1000.0;
    }
    auto mediana = [](QList<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double cociente = mediana(cocientes);
    std::printf("save+load, %lld pairs: program %.1f us, the same statements through libpq %.1f us, median "
                "ratio %.2f (bound 1.5)\n",
                static_cast<long long>(cocientes.size()), mediana(programa), mediana(piso), cociente);
    return cociente <= 1.5 ? 0 : 1;
}

int estacion(const QString& carpeta, const QString& base, int numero, int segundos) {
    if (!conecta(carpeta, base)) return 1;
    QElapsedTimer t;
    t.start();
    int n = 0;
    while (t.elapsed() < segundos * 1000)
        OrdenOP::GrabaNueva(orden(id(10 + numero, n++)));
    std::printf("%d\n", n);
    return 0;
}

// Orders saved by k station processes in the given seconds.
long ronda(const QString& programa, const QString& carpeta, const QString& base, int k, int segundos,
           int& turno) {
    QList<QProcess*> procesos;
    for (int i = 0; i < k; ++i) {
        auto* p = new QProcess;
        p->start(programa, {carpeta, base, QStringLiteral("estacion"), QString::number(turno++),
                            QString::number(segundos)});
        procesos << p;
    }
    long total = 0;
    for (auto* p : procesos) {
        p->waitForFinished(-1);
        total += p->readAllStandardOutput().trimmed().toLong();
        delete p;
    }
    return total;
}

// One station, then k at once, in alternating rounds: the median of the per-round ratios of
// orders per second. k stations must not save fewer orders than one alone.
int estaciones(const QString& programa, const QString& carpeta, const QString& base, int k, int segundos) {
    QList<double> cocientes;
    int turno = 0;
    for (int r = 0; r < 3; ++r) {
        const long una = ronda(programa, carpeta, base, 1, segundos, turno);
        const long varias = ronda(programa, carpeta, base, k, segundos, turno);
        std::printf("round %d: 1 station %.1f orders/s, %d stations %.1f orders/s\n", r + 1,
                    double(una) / segundos, k, double(varias) / segundos);
        cocientes << double(varias) / double(std::max(1L, una));
    }
    std::sort(cocientes.begin(), cocientes.end());
    const double mediana = cocientes[cocientes.size() / 2];
    std::printf("%d stations against 1: median ratio %.2f (bound >= 1.0)\n", k, mediana);
    return mediana >= 1.0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 5) {
        std::fputs("uso: bench_servidor <carpeta> <base> pares N | estaciones K S\n", stderr);
        return 2;
    }
    if (a[3] == QStringLiteral("pares")) return pares(a[1], a[2], a[4].toInt());
    if (a[3] == QStringLiteral("estacion") && a.size() > 5)
        return estacion(a[1], a[2], a[4].toInt(), a[5].toInt());
    if (a[3] == QStringLiteral("estaciones") && a.size() > 5)
        return estaciones(a[0], a[1], a[2], a[4].toInt(), a[5].toInt());
    return 2;
}
