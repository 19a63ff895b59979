# bash completion for cartwerk-cli
_cartwerk_cli()
{
    local cur prev command
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    command=${COMP_WORDS[1]}
    if [[ $COMP_CWORD -eq 1 ]]; then
        COMPREPLY=($(compgen -W "info verify fix convert strings text find-text identify rename ls missing patch make-patch --help --version" -- "$cur"))
        return
    fi
    case $prev in
        --to)
            if [[ $command == patch ]]; then
                COMPREPLY=($(compgen -W "z64 v64 n64" -- "$cur"))
            else
                COMPREPLY=($(compgen -W "z64 v64 n64 swap-pairs" -- "$cur"))
            fi
            return ;;
        --source-order) COMPREPLY=($(compgen -W "z64 v64 n64" -- "$cur")); return ;;
        --format) COMPREPLY=($(compgen -W "bps ups ips" -- "$cur")); return ;;
        -o|--output|--fixdat) COMPREPLY=($(compgen -f -- "$cur")); return ;;
        -n|--min) return ;;
        --encoding)
            if [[ $cur == table:* ]]; then
                local files
                files=$(compgen -f -- "${cur#table:}")
                COMPREPLY=($(for f in $files; do echo "table:$f"; done))
            else
                COMPREPLY=($(compgen -W "ascii shift-jis euc-jp utf-8 utf-16be utf-16le all table:" -- "$cur"))
            fi
            compopt -o nospace 2>/dev/null
            return ;;
    esac
    if [[ $cur == -* ]]; then
        local options="--help"
        case $command in
            info) options+=" --json --no-hash" ;;
            identify) options+=" --json" ;;
            fix) options+=" --dry-run" ;;
            convert) options+=" --to -o --force" ;;
            strings) options+=" -n --min --byte-flip --no-byte-flip --digits --special" ;;
            text) options+=" --encoding -n --min --drop-repeats --json --tsv" ;;
            find-text) options+=" --relative --encoding --json --tsv" ;;
            ls) options+=" --json --csv -r --recursive" ;;
            missing) options+=" --json --csv --fixdat -r --recursive" ;;
            patch) options+=" --to -o --output --force --no-fix --source-order" ;;
            make-patch) options+=" --format -o --output --force" ;;
        esac
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    if [[ $command == ls ]]; then
        COMPREPLY=($(compgen -d -- "$cur"))
        return
    fi
    if [[ $command == missing ]]; then
        # The database first, then the directories.
        local i given=0
        for ((i = 2; i < COMP_CWORD; i++)); do
            [[ ${COMP_WORDS[i]} == -* || ${COMP_WORDS[i-1]} == --fixdat ]] || ((given++))
        done
        if ((given > 0)); then
            COMPREPLY=($(compgen -d -- "$cur"))
            return
        fi
    fi
    COMPREPLY=($(compgen -f -- "$cur"))
}
complete -o filenames -F _cartwerk_cli cartwerk-cli
