/*
 * Rescues the readable rows of a damaged SQLite file into a new file created with the current
 * schema. `recupera` first builds the new file under a temporary name and reads its tables
 * (`esquemaDe`). It then opens the damaged file read-only and reads each table through SQL with
 * `LectorSql`, which seeks past damaged pages by rowid. When a table's top page, or the whole
 * schema, cannot be reached, `escanea` decodes the raw pages (`Paginas`, `hoja`, `registro`,
 * `varint`) and assigns their leaves to tables. `Escritor` inserts every row and counts it into
 * the `Informe`, the finished file is synced and renamed into place, and `lineas` turns the report
 * into text.
 */
#include "Rescate.h"

#include "ArchivoEmbebido.h"
#include "ConexionPasajera.h"
#include "ErrorEjecucion.h"
#include "EsquemaSQLite.h"
#include "SvcData.h"
#include "sqlite/FormaCanonica.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>
#include <QUrl>
#include <QtEndian>

#include <limits>
#include <optional>

#include <unistd.h>

namespace {

// Every failure of the rescue is an ErrorEjecucion attributed to the procedure "Recuperar".
[[noreturn]] void falla(int numero, const QString& texto) {
    throw ErrorEjecucion(numero, texto, QStringLiteral("Recuperar"));
}

// Quotes an identifier for SQL, doubling any inner quote: a"b becomes "a""b".
QString citado(const QString& nombre) {
    return u'"' + QString(nombre).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// ---------------------------------------------------------------- the new file

struct Columnas {
    QString tabla;
    QStringList nombres;
    int alias = -1; // the INTEGER PRIMARY KEY column (the rowid), or -1
};

// The tables of the new file, as its schema has them.
QList<Columnas> esquemaDe(QSqlDatabase& db) {
    QList<Columnas> r;
    QSqlQuery q(db);
    // The backslash escapes the underscore, which LIKE would otherwise match as any single
    // character, so only names that really start with "sqlite_" are left out.
    q.exec(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                       "ESCAPE '\\' ORDER BY name"));
    QStringList tablas;
    while (q.next())
        tablas << q.value(0).toString();
    for (const QString& t : tablas) {
        Columnas c{t, {}, -1};
        QSqlQuery i(db);
        i.exec(QStringLiteral("PRAGMA table_info(%1)").arg(citado(t)));
        int claves = 0;
        int alias = -1;
        while (i.next()) {
            // In table_info, column 5 is the position in the primary key (0 when not part of it),
            // column 2 the declared type and column 1 the name.
            if (i.value(5).toInt() > 0) {
                ++claves;
                if (i.value(2).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                    alias = int(c.nombres.size());
            }
            c.nombres << i.value(1).toString();
        }
        // A rowid alias needs a key of exactly one column declared INTEGER; a key (a INTEGER, b
        // TEXT) gives claves 2 and so -1.
        c.alias = claves == 1 ? alias : -1;
        r << c;
    }
    return r;
}

// Rows into one table of the new file: a key repeated or a value the schema refuses is left out
// and counted.
class Escritor {
public:
    Escritor(QSqlDatabase& db, const Columnas& c, Rescate::Tabla& informe)
        : m_q(db)
        , m_columnas(c)
        , m_informe(informe) {
        QStringList nombres;
        QStringList marcas;
        for (const QString& n : c.nombres) {
            nombres << citado(n);
            marcas << QStringLiteral("?");
            m_clave << FormaCanonica::esColumnaDeClave(n);
        }
        // Rows refused by OR IGNORE affect no row, which is how `escribe` tells them from rows it
        // saved.
        m_q.prepare(QStringLiteral("INSERT OR IGNORE INTO %1 (%2) VALUES (%3)")
                        .arg(citado(c.tabla), nombres.join(u','), marcas.join(u',')));
    }
    // `valores` in the new file's column order (an invalid QVariant where the old file had none).
    void escribe(const QVariantList& valores) {
        for (int i = 0; i < m_columnas.nombres.size(); ++i) {
            QVariant v = valores.value(i);
            // Text in a column that FormaCanonica reports as a key column is replaced by its
            // canonical form before binding; other values are bound as read.
            if (m_clave[i] && v.typeId() == QMetaType::QString) v = FormaCanonica::canonica(v.toString());
            m_q.bindValue(i, v);
        }
        // A failed exec or an ignored insert (0 rows affected) both count as discarded.
        if (m_q.exec() && m_q.numRowsAffected() == 1)
            ++m_informe.guardadas;
        else
            ++m_informe.descartadas;
    }

private:
    QSqlQuery m_q;
    const Columnas& m_columnas;
    Rescate::Tabla& m_informe;
    QList<bool> m_clave;
};

// ---------------------------------------------------------------- reading through SQLite

bool esDano(const QSqlError& e) {
    // A locked database aborts the whole rescue with its own message; any other error is taken as
    // damage, so this returns true whenever it returns.
    const auto estado = ArchivoEmbebido::estadoDeError(e);
    if (estado == ArchivoEmbebido::Estado::Bloqueada)
        falla(ErrorEjecucion::AccesoArchivo,
              QStringLiteral("No se pudo leer: la base de datos está bloqueada por otro programa. Ciérrelo y "
                             "vuelva a intentar."));
    return true;
}

class LectorSql {
public:
    LectorSql(QSqlDatabase& db, const QString& tabla, const QStringList& columnas)
        : m_db(db)
        , m_tabla(citado(tabla)) {
        QStringList c;
        for (const QString& n : columnas)
            c << citado(n);
        m_columnas = c.join(u',');
    }

    // Reads every row that can be read, in rowid order, handing each to `cada`. Returns false when
    // not one page of the table could be reached (its top page is damaged).
    template <typename F> bool lee(F cada, QStringList& sinLeer) {
        // Rows are read in stretches of 1000, each a fresh seek by rowid, so a damaged page stops
        // only the stretch that meets it.
        constexpr int kTramo = 1000;
        constexpr qint64 menor = std::numeric_limits<qint64>::min();
        qint64 ultimo = menor; // the last row read
        qint64 desde =
            menor; // where the next stretch starts (a seek, so a damaged page before it is not read)
        bool alguna = false;
        bool primera = true;
        for (;;) {
            QSqlQuery q(m_db);
            q.setForwardOnly(true);
            // NOT INDEXED forces the scan through the table's own tree; "rowid >= ?" makes each
            // stretch a seek rather than a walk from the start.
            q.prepare(QStringLiteral(
                          "SELECT rowid, %1 FROM %2 NOT INDEXED WHERE rowid >= ? ORDER BY rowid LIMIT %3")
                          .arg(m_columnas, m_tabla)
                          .arg(kTramo));
            q.addBindValue(desde);
            int filas = 0;
            bool bien = q.exec();
            while (bien && q.next()) {
                ultimo = q.value(0).toLongLong();
                QVariantList v;
                for (int i = 1; i < q.record().count(); ++i)
                    v << q.value(i);
                cada(ultimo, v);
                alguna = true;
                ++filas;
            }
            if (bien && q.lastError().isValid()) bien = false;
            // A short stretch means the end was reached; a last rowid at the maximum ends too,
            // because adding 1 to it would overflow.
            if (bien && (filas < kTramo || ultimo == std::numeric_limits<qint64>::max())) return true;
            if (bien) {
                desde = ultimo + 1;
                continue;
            }
            esDano(q.lastError());
            q.finish();
            // A damaged page: the rows from the last one read to the first readable one are lost.
            // The stretch broke after its last row read (or at its start, when it read none).
            const qint64 rota = ultimo == menor || ultimo < desde ? desde : ultimo + 1;
            auto siguiente = primeraLegible(rota);
            if (siguiente && *siguiente < rota) siguiente.reset(); // no way past it: never read again
            if (!siguiente) {
                // Only a failure in the very first stretch with no readable row anywhere after it
                // makes the table unreadable by SQL; the caller then falls back to the page scan.
                if (!alguna && primera) return false;
                sinLeer << QStringLiteral("las filas después del rowid %1").arg(ultimo);
                return true;
            }
            sinLeer
                << (ultimo == menor
                        ? QStringLiteral("las filas antes del rowid %1").arg(*siguiente)
                        : QStringLiteral("las filas entre los rowid %1 y %2").arg(ultimo).arg(*siguiente));
            // Reading resumes at the first readable row, and the rows skipped are recorded in
            // `sinLeer`.
            desde = *siguiente;
            primera = false;
        }
    }

private:
    // The row at or after `desde` that a seek reaches: nullopt when the seek meets a damaged
    // page; a row id past the end when there is none.
    std::optional<qint64> sondea(qint64 desde) {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        // The table's own tree: an index holding the row ids would answer for a damaged table.
        q.prepare(QStringLiteral("SELECT rowid FROM %1 NOT INDEXED WHERE rowid >= ? ORDER BY rowid LIMIT 1")
                      .arg(m_tabla));
        q.addBindValue(desde);
        // The comma makes `esDano` run first, and it throws on a locked file; for any other error
        // the probe reports nullopt, meaning the seek hit damage.
        if (!q.exec()) return esDano(q.lastError()), std::nullopt;
        if (q.next()) return q.value(0).toLongLong();
        if (q.lastError().isValid()) return esDano(q.lastError()), std::nullopt;
        // The maximum rowid stands for "past the end": the seek worked but found no row.
        return std::numeric_limits<qint64>::max();
    }

    // The first row at or after `desde` on a page that can be read. Row ids are in order across the
    // table's pages, so a seek beyond the damaged page's rows reaches a later page: the distance is
    // doubled until a seek succeeds, then halved back to the nearest start that does.
    std::optional<qint64> primeraLegible(qint64 desde) {
        constexpr qint64 mayor = std::numeric_limits<qint64>::max();
        qint64 bajo = desde; // the read that failed started here
        qint64 alto = bajo;
        std::optional<qint64> fila;
        // Distances counted unsigned: from the smallest row id to the largest is 2^64 - 1.
        const quint64 hastaElFin = quint64(mayor) - quint64(bajo);
        // The step doubles (1, 2, 4, ...) until doubling would pass the distance to the end, then
        // jumps to that distance, so the last probe is exactly the maximum rowid and the unsigned
        // step never overflows.
        for (quint64 paso = 1;; paso = paso > hastaElFin / 2 ? hastaElFin : paso * 2) {
            alto = paso >= hastaElFin ? mayor : qint64(quint64(bajo) + paso);
            if ((fila = sondea(alto))) break;
            if (alto == mayor) return std::nullopt;
        }
        // Bisection keeps the start in `bajo` failing and the seek from `alto` succeeding.
        // Example: from 100 the probes 101 and 102 fail and 104 succeeds; 102 then fails, so
        // `bajo` becomes 102, and 103 succeeds, so the loop stops with the first row at or after
        // 103.
        while (quint64(alto) - quint64(bajo) > 1) {
            const qint64 medio = qint64(quint64(bajo) + (quint64(alto) - quint64(bajo)) / 2);
            if (const auto r = sondea(medio)) {
                alto = medio;
                fila = r;
            } else {
                bajo = medio;
            }
        }
        // The seeks succeed but find no row, so the damage runs to the end of the table.
        if (*fila == mayor) return std::nullopt; // nothing readable after the damaged page
        return fila;
    }

    QSqlDatabase& m_db;
    QString m_tabla;
    QString m_columnas;
};

// ---------------------------------------------------------------- reading page by page

// The pages of the file as the last commit left them: the main file, and over it the frames of
// the -wal that belong to its last committed transaction.
class Paginas {
public:
    // Reads the whole file into memory. The 100-byte header gives the page size at offset 16 (the
    // value 1 means 65536) and the reserved bytes per page at offset 20; a page size that is not a
    // power of two of at least 512 marks the header invalid.
    explicit Paginas(const QString& ruta) {
        QFile f(ruta);
        if (f.open(QIODevice::ReadOnly)) m_archivo = f.readAll();
        const QByteArray h = m_archivo.left(100);
        if (h.size() == 100 && h.startsWith(QByteArrayLiteral("SQLite format 3\0"))) {
            const int tam = qFromBigEndian<quint16>(h.constData() + 16);
            m_tamano = tam == 1 ? 65536 : tam;
            m_reservado = static_cast<unsigned char>(h[20]);
            m_cabeceraValida = m_tamano >= 512 && (m_tamano & (m_tamano - 1)) == 0;
        }
        if (!m_cabeceraValida) {
            m_tamano = 4096; // what our files use; a header too damaged to tell
            m_reservado = 0;
        }
        leeWal(ruta + QStringLiteral("-wal"));
        // The page count is the larger of the main file's whole pages and the database size
        // recorded by the last committed -wal frame, which may grow the file.
        m_cantidad = qMax<qint64>(m_archivo.size() / m_tamano, m_maximaWal);
        // Must run after `m_cantidad` is set, because the freelist walk stops at page numbers
        // beyond it; the first trunk page number is at offset 32 of the header.
        if (m_cabeceraValida) leeLibres(qFromBigEndian<quint32>(h.constData() + 32));
    }

    int tamano() const { return m_tamano; }
    int util() const { return m_tamano - m_reservado; }
    qint64 cantidad() const { return m_cantidad; }
    bool libre(quint32 n) const { return m_libres.contains(n); }
    // Pages are numbered from 1. A committed -wal copy takes precedence over the main file, page 0
    // gives nothing, and a number past the file gives a short or empty array.
    QByteArray pagina(quint32 n) const {
        if (n == 0) return {};
        const auto w = m_wal.constFind(n);
        if (w != m_wal.constEnd()) return *w;
        return m_archivo.mid(qint64(n - 1) * m_tamano, m_tamano);
    }

private:
    void leeWal(const QString& ruta) {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly)) return;
        const QByteArray w = f.readAll();
        if (w.size() < 32) return;
        const quint32 magia = qFromBigEndian<quint32>(w.constData());
        // The -wal header's magic number (the mask accepts both values differing in the low bit)
        // and its page size at offset 8 must match, or the -wal is ignored.
        if ((magia & 0xFFFFFFFE) != 0x377F0682 || int(qFromBigEndian<quint32>(w.constData() + 8)) != m_tamano)
            return;
        const QByteArray sal = w.mid(16, 8);
        QHash<quint32, QByteArray> pendientes;
        // Frames follow the 32-byte header, each a 24-byte frame header and one page; a partial
        // frame at the end is not read.
        for (qint64 p = 32; p + 24 + m_tamano <= w.size(); p += 24 + m_tamano) {
            if (w.mid(p + 8, 8) != sal) break; // a frame of an earlier cycle of the -wal
            const quint32 n = qFromBigEndian<quint32>(w.constData() + p);
            pendientes.insert(n, w.mid(p + 24, m_tamano));
            // A nonzero database size at offset 4 marks a commit frame. Frames since the previous
            // commit are held in `pendientes` and applied only then, so a trailing uncommitted
            // transaction never shows.
            if (const quint32 tras = qFromBigEndian<quint32>(w.constData() + p + 4); tras > 0) {
                for (auto i = pendientes.cbegin(); i != pendientes.cend(); ++i)
                    m_wal.insert(i.key(), i.value());
                pendientes.clear();
                m_maximaWal = tras;
            }
        }
    }

    // A freelist trunk page holds the next trunk number at offset 0, a leaf count at offset 4,
    // then 4-byte leaf numbers. Trunks and leaves are all free, and `vistos` stops a looping
    // chain.
    void leeLibres(quint32 tronco) {
        QSet<quint32> vistos;
        while (tronco > 0 && !vistos.contains(tronco) && tronco <= m_cantidad) {
            vistos.insert(tronco);
            m_libres.insert(tronco);
            const QByteArray p = pagina(tronco);
            if (p.size() < 8) return;
            const quint32 hojas = qFromBigEndian<quint32>(p.constData() + 4);
            for (quint32 i = 0; i < hojas && 8 + 4 * qint64(i) + 4 <= p.size(); ++i)
                m_libres.insert(qFromBigEndian<quint32>(p.constData() + 8 + 4 * i));
            tronco = qFromBigEndian<quint32>(p.constData());
        }
    }

    QByteArray m_archivo;
    QHash<quint32, QByteArray> m_wal;
    QSet<quint32> m_libres;
    int m_tamano = 4096;
    int m_reservado = 0;
    bool m_cabeceraValida = false;
    qint64 m_cantidad = 0;
    qint64 m_maximaWal = 0;
};

// A varint of SQLite's file format at `p`; false when it runs past `fin`.
bool varint(const unsigned char*& p, const unsigned char* fin, qint64& valor) {
    quint64 v = 0;
    for (int i = 0; i < 9; ++i) {
        if (p >= fin) return false;
        const unsigned char b = *p++;
        if (i == 8) {
            v = (v << 8) | b;
            valor = qint64(v);
            return true;
        }
        v = (v << 7) | (b & 0x7F);
        if (!(b & 0x80)) {
            valor = qint64(v);
            return true;
        }
    }
    return false;
}

// A record's values; nullopt when it does not hold together.
std::optional<QVariantList> registro(const QByteArray& datos) {
    const auto* inicio = reinterpret_cast<const unsigned char*>(datos.constData());
    const auto* fin = inicio + datos.size();
    const unsigned char* p = inicio;
    qint64 largoCabecera = 0;
    if (!varint(p, fin, largoCabecera) || largoCabecera < 1 || largoCabecera > datos.size())
        return std::nullopt;
    const unsigned char* finCabecera = inicio + largoCabecera;
    const unsigned char* cuerpo = finCabecera;
    QVariantList valores;
    QStringDecoder utf8(QStringDecoder::Utf8);
    while (p < finCabecera) {
        qint64 tipo = 0;
        if (!varint(p, finCabecera, tipo)) return std::nullopt;
        qint64 largo = 0;
        switch (tipo) {
        // Serial type 0 is NULL, and 8 and 9 are the constants 0 and 1; none of them takes body
        // bytes.
        case 0:
        case 8:
        case 9:
            valores << (tipo == 0 ? QVariant() : QVariant(qint64(tipo - 8)));
            continue;
        // Types 1 to 4 are big-endian integers of that many bytes, 5 is 6 bytes and 6 is 8 bytes;
        // type 7 is an 8-byte float.
        case 1:
        case 2:
        case 3:
        case 4:
            largo = tipo;
            break;
        case 5:
            largo = 6;
            break;
        case 6:
        case 7:
            largo = 8;
            break;
        // Types 10 and 11 are reserved, so a record using them is treated as garbage.
        case 10:
        case 11:
            return std::nullopt;
        default:
            // From 12 on, an even type is a blob of (N-12)/2 bytes and an odd type is text of
            // (N-13)/2 bytes: 23 is text of 5 bytes.
            largo = (tipo - (tipo % 2 ? 13 : 12)) / 2;
        }
        if (largo < 0 || cuerpo + largo > fin) return std::nullopt;
        if (tipo >= 1 && tipo <= 6) {
            // The first byte supplies the sign and the rest are shifted in: FF FE gives -1, then
            // (-1 << 8) | 0xFE = -2.
            qint64 v = static_cast<signed char>(cuerpo[0]);
            for (qint64 i = 1; i < largo; ++i)
                v = (v << 8) | cuerpo[i];
            valores << QVariant(v);
        } else if (tipo == 7) {
            valores << QVariant(qFromBigEndian<double>(cuerpo));
        } else if (tipo % 2) {
            // Text is decoded as UTF-8, and any decoding error rejects the whole record.
            const QString texto = utf8.decode(QByteArrayView(cuerpo, largo));
            if (utf8.hasError()) return std::nullopt;
            valores << QVariant(texto);
        } else {
            valores << QVariant(QByteArray(reinterpret_cast<const char*>(cuerpo), largo));
        }
        cuerpo += largo;
    }
    return valores;
}

struct Fila {
    qint64 rowid;
    QVariantList valores;
};

// The rows of a table's leaf page, with the payload that overflowed to other pages; nullopt when
// the page does not hold together.
std::optional<QList<Fila>> hoja(const Paginas& paginas, quint32 numero) {
    const QByteArray p = paginas.pagina(numero);
    const int base = numero == 1 ? 100 : 0;
    if (p.size() < base + 8 || static_cast<unsigned char>(p[base]) != 0x0D) return std::nullopt;
    const int celdas = qFromBigEndian<quint16>(p.constData() + base + 3);
    const int u = paginas.util();
    // SQLite's overflow limits for table leaves: at most X bytes stay on the page, and when more
    // are needed the local part is K if K fits, else M. With 4096 usable bytes, X is 4061 and M is
    // 489; a 5000-byte payload keeps 908 locally and 4092 on one overflow page.
    const qint64 x = u - 35;
    const qint64 m = ((u - 12) * 32 / 255) - 23;
    QList<Fila> filas;
    for (int c = 0; c < celdas; ++c) {
        const int puntero = base + 8 + 2 * c;
        if (puntero + 2 > u) return std::nullopt;
        const int desde = qFromBigEndian<quint16>(p.constData() + puntero);
        if (desde < base + 8 || desde >= u) return std::nullopt;
        const auto* q = reinterpret_cast<const unsigned char*>(p.constData()) + desde;
        const auto* fin = reinterpret_cast<const unsigned char*>(p.constData()) + u;
        qint64 largo = 0;
        qint64 rowid = 0;
        // A payload claimed larger than 1 GiB is taken as a damaged cell.
        if (!varint(q, fin, largo) || !varint(q, fin, rowid) || largo < 0 || largo > (1LL << 30))
            return std::nullopt;
        qint64 local = largo;
        if (largo > x) {
            const qint64 k = m + ((largo - m) % (u - 4));
            local = k <= x ? k : m;
        }
        if (q + local > fin) return std::nullopt;
        QByteArray carga(reinterpret_cast<const char*>(q), local);
        if (local < largo) {
            if (q + local + 4 > fin) return std::nullopt;
            // The first overflow page number follows the local part; each overflow page starts
            // with the next page's number, then up to U-4 bytes of payload.
            quint32 sigue = qFromBigEndian<quint32>(q + local);
            QSet<quint32> vistas;
            while (carga.size() < largo) {
                // A zero, repeated or out-of-range link breaks the chain, and with it the whole
                // page.
                if (sigue == 0 || vistas.contains(sigue) || sigue > paginas.cantidad()) return std::nullopt;
                vistas.insert(sigue);
                const QByteArray desborde = paginas.pagina(sigue);
                if (desborde.size() < u) return std::nullopt;
                carga += desborde.mid(4, qMin<qint64>(u - 4, largo - carga.size()));
                sigue = qFromBigEndian<quint32>(desborde.constData());
            }
        }
        auto valores = registro(carga);
        if (!valores) return std::nullopt;
        filas << Fila{rowid, *valores};
    }
    return filas;
}

// The children of a table's interior page, or nothing when it is not one.
QList<quint32> hijos(const Paginas& paginas, quint32 numero) {
    const QByteArray p = paginas.pagina(numero);
    const int base = numero == 1 ? 100 : 0;
    if (p.size() < base + 12 || static_cast<unsigned char>(p[base]) != 0x05) return {};
    const int celdas = qFromBigEndian<quint16>(p.constData() + base + 3);
    QList<quint32> r;
    for (int c = 0; c < celdas; ++c) {
        const int puntero = base + 12 + 2 * c;
        if (puntero + 2 > p.size()) return {};
        const int desde = qFromBigEndian<quint16>(p.constData() + puntero);
        if (desde + 4 > p.size()) return {};
        r << qFromBigEndian<quint32>(p.constData() + desde);
    }
    r << qFromBigEndian<quint32>(p.constData() + base + 8);
    return r;
}

// Every row of every table that the pages still hold, by table (upper-case name) and rowid.
struct Escaneo {
    QHash<QString, QMap<qint64, QVariantList>> filas;
    int paginasIlegibles = 0;
    qint64 filasSinTabla = 0;
};

// The first pass classifies every page not on the freelist: parsed leaves and interior pages'
// children are kept, and other page types are passed over.
Escaneo escanea(const QString& ruta, const QList<Columnas>& esquema) {
    const Paginas paginas(ruta);
    Escaneo r;
    QHash<quint32, QList<Fila>> hojas; // every leaf that holds together
    QHash<quint32, QList<quint32>> interiores;
    for (quint32 n = 1; n <= paginas.cantidad(); ++n) {
        if (paginas.libre(n)) continue;
        const QByteArray p = paginas.pagina(n);
        const int base = n == 1 ? 100 : 0;
        const unsigned char tipo = p.size() > base ? static_cast<unsigned char>(p[base]) : 0;
        if (tipo == 0x0D) {
            if (auto h = hoja(paginas, n))
                hojas.insert(n, *h);
            else
                ++r.paginasIlegibles;
        } else if (tipo == 0x05) {
            const auto h = hijos(paginas, n);
            if (h.isEmpty())
                ++r.paginasIlegibles;
            else
                interiores.insert(n, h);
        }
    }
    // The leaves under a page.
    const auto bajo = [&](quint32 raiz) {
        QList<quint32> r2;
        QList<quint32> pendientes{raiz};
        QSet<quint32> vistas;
        while (!pendientes.isEmpty()) {
            const quint32 n = pendientes.takeLast();
            if (vistas.contains(n)) continue;
            vistas.insert(n);
            if (hojas.contains(n)) r2 << n;
            pendientes << interiores.value(n);
        }
        return r2;
    };
    // The schema's rows give each table its top page; the schema's own tree starts at page 1.
    const auto esDelEsquema = [](const QVariantList& v) {
        static const QStringList tipos{QStringLiteral("table"), QStringLiteral("index"),
                                       QStringLiteral("view"), QStringLiteral("trigger")};
        return v.size() == 5 && tipos.contains(v[0].toString()) && v[3].canConvert<qint64>();
    };
    QHash<QString, quint32> raices;
    // Roots are taken from any leaf that holds schema rows, not only from page 1's tree, so a
    // schema leaf cut off from page 1 still counts.
    for (const auto& filas : std::as_const(hojas))
        for (const Fila& f : filas)
            if (esDelEsquema(f.valores) && f.valores[0].toString() == QStringLiteral("table"))
                raices.insert(f.valores[1].toString().toUpper(), quint32(f.valores[3].toLongLong()));
    QHash<quint32, QString> duena;
    // The schema's leaves are claimed first, so they are never taken as a table's data.
    for (quint32 n : bajo(1))
        duena.insert(n, QStringLiteral("SQLITE_MASTER"));
    QHash<QString, int> columnas;
    QHash<int, QStringList> porCantidad;
    for (const Columnas& c : esquema) {
        columnas.insert(c.tabla.toUpper(), int(c.nombres.size()));
        porCantidad[int(c.nombres.size())] << c.tabla.toUpper();
    }
    // Only tables of the new schema are followed, and a leaf already claimed keeps its first
    // owner.
    for (auto i = raices.cbegin(); i != raices.cend(); ++i)
        if (columnas.contains(i.key()))
            for (quint32 n : bajo(i.value()))
                if (!duena.contains(n)) duena.insert(n, i.key());
    // A leaf whose tree lost its top: its table is the one with as many columns, when only one has.
    for (auto h = hojas.cbegin(); h != hojas.cend(); ++h) {
        QString tabla = duena.value(h.key());
        if (tabla == QStringLiteral("SQLITE_MASTER")) continue;
        if (tabla.isEmpty()) {
            // An orphan leaf is judged by its first row: schema rows are skipped, and otherwise it
            // goes to the only table with that many columns. With two 4-column tables, a leaf of
            // 4-value rows stays unassigned.
            const auto primera = h.value().isEmpty() ? QVariantList() : h.value().front().valores;
            if (esDelEsquema(primera)) continue;
            const QStringList candidatas = porCantidad.value(int(primera.size()));
            if (candidatas.size() == 1) tabla = candidatas.front();
        }
        for (const Fila& f : h.value()) {
            // Rows whose value count differs from the table's column count are counted as not
            // attributed rather than written.
            if (tabla.isEmpty() || f.valores.size() != columnas.value(tabla)) {
                ++r.filasSinTabla;
                continue;
            }
            auto& destino = r.filas[tabla];
            // A rowid already stored keeps the values first stored for it.
            if (!destino.contains(f.rowid)) destino.insert(f.rowid, f.valores);
        }
    }
    return r;
}

// `legible` turns false when listing the schema fails, at the start or partway through.
QStringList tablasDe(QSqlDatabase& db, bool& legible) {
    QSqlQuery q(db);
    legible = q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    QStringList r;
    while (legible && q.next())
        r << q.value(0).toString();
    if (q.lastError().isValid()) legible = false;
    return r;
}

QStringList columnasDe(QSqlDatabase& db, const QString& tabla) {
    QSqlQuery q(db);
    QStringList r;
    if (q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(citado(tabla))))
        while (q.next())
            r << q.value(1).toString();
    return r;
}

} // namespace

// Raises ArchivoNoEncontrado when the damaged file is missing or when a page-by-page read saved
// nothing, and AccesoArchivo for a destination that exists or a file that cannot be written or
// completed.
Rescate::Informe Rescate::recupera(const QString& danada, const QString& nueva) {
    Informe informe;
    informe.danada = QFileInfo(danada).absoluteFilePath();
    informe.nueva = QFileInfo(nueva).absoluteFilePath();
    if (!QFileInfo(informe.danada).isFile())
        falla(
            ErrorEjecucion::ArchivoNoEncontrado,
            QStringLiteral("No existe la base de datos \"%1\" que se quiere recuperar.").arg(informe.danada));
    // A dangling symbolic link counts as existing too, since `exists` would report it as absent.
    if (QFileInfo::exists(informe.nueva) || QFileInfo(informe.nueva).isSymLink())
        falla(ErrorEjecucion::AccesoArchivo,
              QStringLiteral("El archivo \"%1\" ya existe; no se sobrescribe. Indique un archivo nuevo.")
                  .arg(informe.nueva));
    // Made under a name of its own and moved into place when whole.
    const QString parcial =
        QStringLiteral("%1.parcial-%2").arg(informe.nueva).arg(QCoreApplication::applicationPid());
    const auto borraParcial = [&] {
        for (const char* resto : {"", "-journal", "-wal", "-shm"})
            QFile::remove(parcial + QLatin1String(resto));
    };
    // Leftovers of an earlier run under the same name, including its journal, -wal and -shm, are
    // removed first.
    borraParcial();
    try {
        EsquemaSQLite::creaArchivo(parcial, false);
    } catch (const ErrorEjecucion& e) {
        borraParcial();
        falla(ErrorEjecucion::AccesoArchivo, QStringLiteral("No se pudo crear el archivo nuevo \"%1\": %2")
                                                 .arg(informe.nueva, e.descripcion()));
    }
    try {
        ConexionPasajera destino(parcial, {});
        QSqlDatabase& db = destino.db();
        // Syncing is left to the single fsync before the rename.
        QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=OFF"));
        const QList<Columnas> esquema = esquemaDe(db);
        // The damaged file only read: no lock taken for long, nothing written beside it.
        const QString uri =
            QUrl::fromLocalFile(informe.danada).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro");
        // Waits up to 5000 ms for a lock before failing.
        ConexionPasajera origen(
            uri, QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        bool legible = origen.db().isOpen();
        const QStringList tablas = legible ? tablasDe(origen.db(), legible) : QStringList();
        // When the damaged file cannot be opened or its schema listed, every table is read page by
        // page.
        informe.porPaginas = !legible;
        std::optional<Escaneo> escaneo;
        // The page scan runs at most once, the first time a table needs it, and serves every later
        // table.
        const auto porPaginas = [&]() -> Escaneo& {
            if (!escaneo) escaneo = escanea(informe.danada, esquema);
            return *escaneo;
        };
        // All tables are written in a single transaction.
        QSqlQuery(db).exec(QStringLiteral("BEGIN"));
        for (const Columnas& c : esquema) {
            Tabla t{c.tabla, 0, 0, {}};
            Escritor escritor(db, c, t);
            QString enOrigen;
            // Names match without regard to case; the last match wins.
            for (const QString& n : tablas)
                if (n.compare(c.tabla, Qt::CaseInsensitive) == 0) enOrigen = n;
            bool leida = false;
            if (legible && !enOrigen.isEmpty()) {
                const QStringList propias = columnasDe(origen.db(), enOrigen);
                QStringList comunes;
                QList<int> lugar;
                // `comunes` lists the old file's columns in the new file's order, and `lugar`
                // gives each one's position in the new file. For new (a,b,c) and old (c,a),
                // comunes is [a,c] and lugar [0,2], so b stays an invalid QVariant.
                for (int i = 0; i < c.nombres.size(); ++i)
                    for (const QString& p : propias)
                        if (p.compare(c.nombres[i], Qt::CaseInsensitive) == 0) {
                            comunes << p;
                            lugar << i;
                        }
                LectorSql lector(origen.db(), enOrigen, comunes);
                leida = lector.lee(
                    [&](qint64, const QVariantList& v) {
                        QVariantList fila(c.nombres.size());
                        for (int i = 0; i < lugar.size(); ++i)
                            fila[lugar[i]] = v[i];
                        escritor.escribe(fila);
                    },
                    t.sinLeer);
            } else if (legible) {
                leida = true; // the damaged file has no such table (an older version's)
            }
            if (!leida) {
                // Its top page is lost (or the whole schema is): its rows are looked for page by page.
                if (legible)
                    t.sinLeer << QStringLiteral(
                        "su primera página (las filas se buscaron página por página)");
                for (auto f = porPaginas().filas.value(c.tabla.toUpper()).cbegin();
                     f != porPaginas().filas.value(c.tabla.toUpper()).cend(); ++f) {
                    QVariantList fila = f.value();
                    // A rowid alias column is stored in the record as NULL, so the page's rowid is
                    // put back in its place.
                    if (c.alias >= 0) fila[c.alias] = f.key();
                    escritor.escribe(fila);
                }
            }
            informe.tablas << t;
        }
        QSqlQuery(db).exec(QStringLiteral("COMMIT"));
        if (escaneo) {
            if (escaneo->paginasIlegibles > 0)
                informe.avisos << QStringLiteral("%1 páginas con filas no se pudieron leer.")
                                      .arg(escaneo->paginasIlegibles);
            if (escaneo->filasSinTabla > 0)
                informe.avisos << QStringLiteral("%1 filas legibles no se pudieron atribuir a una tabla.")
                                      .arg(escaneo->filasSinTabla);
        }
    } catch (...) {
        borraParcial();
        throw;
    }
    QFile hecho(parcial);
    // The file is synced, closed and only then renamed, so the destination name appears only with
    // complete contents; the comma expression closes the file and yields false so the chain goes
    // on.
    if (!hecho.open(QIODevice::ReadWrite) || ::fsync(hecho.handle()) != 0 || (hecho.close(), false) ||
        !QFile::rename(parcial, informe.nueva)) {
        borraParcial();
        falla(ErrorEjecucion::AccesoArchivo,
              QStringLiteral("No se pudo completar el archivo nuevo \"%1\".").arg(informe.nueva));
    }
    bool algo = false;
    for (const Tabla& t : informe.tablas)
        algo = algo || t.guardadas > 0;
    // An empty result is kept when the schema could be read (the tables were simply empty), but a
    // page-by-page read that saved nothing removes the file and fails.
    if (!algo && informe.porPaginas) {
        QFile::remove(informe.nueva);
        falla(ErrorEjecucion::ArchivoNoEncontrado,
              QStringLiteral("No se pudo leer ninguna fila de \"%1\": no se escribió \"%2\".")
                  .arg(informe.danada, informe.nueva));
    }
    return informe;
}

// Tables with nothing saved, discarded or unread are gathered into a single "Sin filas" line after
// the detailed ones.
QStringList Rescate::lineas(const Informe& informe) {
    QStringList r;
    r << QStringLiteral("Se rescató lo legible de \"%1\" en \"%2\"%3.")
             .arg(informe.danada, informe.nueva,
                  informe.porPaginas
                      ? QStringLiteral(" (su esquema no se podía leer: se leyó página por página)")
                      : QString());
    QStringList vacias;
    for (const Tabla& t : informe.tablas) {
        if (t.guardadas == 0 && t.descartadas == 0 && t.sinLeer.isEmpty()) {
            vacias << t.nombre;
            continue;
        }
        QString linea = QStringLiteral("%1: %2 filas guardadas").arg(t.nombre).arg(t.guardadas);
        if (t.descartadas > 0)
            linea += QStringLiteral(", %1 leídas pero no admitidas (clave repetida o valor inválido)")
                         .arg(t.descartadas);
        if (!t.sinLeer.isEmpty())
            linea += QStringLiteral("; sin leer: %1").arg(t.sinLeer.join(QStringLiteral(", ")));
        r << linea + u'.';
    }
    if (!vacias.isEmpty()) r << QStringLiteral("Sin filas: %1.").arg(vacias.join(QStringLiteral(", ")));
    r << informe.avisos;
    r << QStringLiteral(
             "Revise lo rescatado. Para usarlo, guarde aparte el archivo dañado y ponga \"%1\" con su "
             "nombre en su lugar.")
             .arg(informe.nueva);
    return r;
}
